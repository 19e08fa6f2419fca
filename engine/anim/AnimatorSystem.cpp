#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem::AnimatorSystem() {
    _animators.reserve(256);
    _joining.reserve(32);
}

void AnimatorSystem::Insert(Animator* animator) {
    const uint64_t order = animator->gameObject()->creationIndex();
    auto at = std::upper_bound(
        _animators.begin(), _animators.end(), order,
        [](uint64_t o, const Animator* a) { return o < a->gameObject()->creationIndex(); });
    _animators.insert(at, animator);
}

void AnimatorSystem::Add(Animator* animator) {
    if (std::find(_animators.begin(), _animators.end(), animator) != _animators.end()) return;
    if (std::find(_joining.begin(), _joining.end(), animator) != _joining.end()) return;
    if (_updating)
        _joining.push_back(animator);
    else
        Insert(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
    _joining.erase(std::remove(_joining.begin(), _joining.end(), animator), _joining.end());
    auto it = std::find(_animators.begin(), _animators.end(), animator);
    if (it == _animators.end()) return;
    if (_updating) {
        *it = nullptr;
        _hasHoles = true;
    } else {
        _animators.erase(it);
    }
}

std::size_t AnimatorSystem::count() const {
    return std::size_t(std::count_if(_animators.begin(), _animators.end(),
                                     [](const Animator* a) { return a != nullptr; })) +
           _joining.size();
}

void AnimatorSystem::UpdateAnimators() {
    const float dt = Time::deltaTime();
    _updating = true;
    for (std::size_t i = 0; i < _animators.size(); ++i)
        if (Animator* a = _animators[i]) a->Advance(dt);
    _updating = false;
    if (_hasHoles) {
        _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr),
                         _animators.end());
        _hasHoles = false;
    }
    for (Animator* a : _joining) Insert(a);
    _joining.clear();
}

}  // namespace engine
