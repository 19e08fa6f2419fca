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
    EnabledComponents::List<Animator>().Walk([dt](Animator& a) { a.Advance(dt); });
}

}  // namespace engine
