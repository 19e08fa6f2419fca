/*
 * Advances the enabled particle systems by one frame's delta time, read once before the walk so
 * that they all get the same step.
 */
#include "engine/fx/EffectsSystem.h"

#include "engine/core/EnabledComponents.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

const std::vector<ParticleSystem*>& EffectsSystem::systems() const {
    return EnabledComponents::Of<ParticleSystem>();
}

void EffectsSystem::UpdateEffects() {
    const float dt = Time::deltaTime();
    EnabledComponents::List<ParticleSystem>().Walk([dt](ParticleSystem& s) { s.Simulate(dt); });
}

}  // namespace engine
