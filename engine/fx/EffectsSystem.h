// EffectsSystem: the effects phase of the frame (after LateUpdate). Enabled particle systems
// join it and it simulates them once per frame, in the order their objects were created, by
// the scaled frame time: effects stand still at time scale 0. The renderer reads the systems
// and their particles from here; drawing never changes them.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class ParticleSystem;

class EffectsSystem final : public EngineSystem {
public:
    EffectsSystem();

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    // Every enabled system on an active object (null entries never show outside the phase).
    const std::vector<ParticleSystem*>& systems() const { return _systems; }

    void UpdateEffects() override;

private:
    void Insert(ParticleSystem* system);

    std::vector<ParticleSystem*> _systems;  // by object creation order; null: left mid-phase
    std::vector<ParticleSystem*> _joining;  // enabled during the phase
    bool _updating = false;
    bool _hasHoles = false;
};

}  // namespace engine
