// EffectsSystem: the effects phase of the frame (after LateUpdate). Enabled particle systems
// join it and it simulates them once per frame, in the order their objects were created, by
// the scaled frame time: effects stand still at time scale 0. The renderer reads the systems
// and their particles from here; drawing never changes them.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/OrderedComponentList.h"

namespace engine {

class ParticleSystem;

class EffectsSystem final : public EngineSystem {
public:
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    // Every enabled system on an active object (null entries never show outside the phase).
    const std::vector<ParticleSystem*>& systems() const { return _systems.items(); }

    void UpdateEffects() override;

private:
    OrderedComponentList<ParticleSystem> _systems;
};

}  // namespace engine
