#include "engine/fx/EffectsSystem.h"

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void EffectsSystem::Add(ParticleSystem* system) { _systems.Add(system); }
void EffectsSystem::Remove(ParticleSystem* system) { _systems.Remove(system); }

void EffectsSystem::UpdateEffects() {
    const float dt = Time::deltaTime();
    _systems.Walk([dt](ParticleSystem& s) { s.Simulate(dt); });
}

}  // namespace engine
