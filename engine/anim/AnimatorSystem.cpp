#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimatorSystem::Add(Animator* animator) { _animators.Add(animator); }
void AnimatorSystem::Remove(Animator* animator) { _animators.Remove(animator); }
std::size_t AnimatorSystem::count() const { return _animators.count(); }

void AnimatorSystem::UpdateAnimators() {
    const float dt = Time::deltaTime();
    _animators.Walk([dt](Animator& a) { a.Advance(dt); });
}

}  // namespace engine
