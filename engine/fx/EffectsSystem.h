// EffectsSystem: the effects phase of the frame (after LateUpdate). It simulates the enabled
// particle systems (the runtime's list of them, EnabledComponents) once per frame, in the order
// their objects were created, by the scaled frame time: effects stand still at time scale 0.
// The renderer reads the systems and their particles from here; drawing never changes them.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class ParticleSystem;

class EffectsSystem final : public EngineSystem {
public:
    // Every enabled system on an active object (null entries never show outside the phase).
    const std::vector<ParticleSystem*>& systems() const;

    void UpdateEffects() override;
};

}  // namespace engine
