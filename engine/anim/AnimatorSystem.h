// AnimatorSystem: the animator phase of the frame. It advances the enabled animators (the
// runtime's list of them, EnabledComponents) once per frame, in the order their objects were
// created, by the scaled frame time. Animators that are switched on or off by an animation
// event join or leave safely: one switched off is skipped from then on, one switched on plays
// from the next frame.
#pragma once

#include <cstddef>

#include "engine/core/EngineSystem.h"

namespace engine {

class AnimatorSystem final : public EngineSystem {
public:
    // The enabled animators.
    std::size_t count() const;

    void UpdateAnimators() override;
};

}  // namespace engine
