#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/EnabledComponents.h"
#include "engine/core/Time.h"

namespace engine {

std::size_t AnimatorSystem::count() const {
    return EnabledComponents::List<Animator>().count();
}

void AnimatorSystem::UpdateAnimators() {
    const float dt = Time::deltaTime();
    _clock += double(dt);
    _playing.Walk([dt](Animator& a) { a.Advance(dt); });
}

void AnimatorSystem::Join(Animator& a) {
    // Capacity for every enabled animator: pooled mobs switched on in play never grow the list.
    _playing.Expect();
    _playing.Add(&a);
}

void AnimatorSystem::Leave(Animator& a) {
    _playing.Remove(&a);
    _playing.Forget();
}

}  // namespace engine
