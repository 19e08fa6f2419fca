// AnimatorSystem: the animator phase of the frame. Enabled animators join it and it advances
// them once per frame, in the order their objects were created, by the scaled frame time.
// Animators that are switched on or off by an animation event join or leave safely: one
// switched off is skipped from then on, one switched on plays from the next frame.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/OrderedComponentList.h"

namespace engine {

class Animator;

class AnimatorSystem final : public EngineSystem {
public:
    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t count() const;

    void UpdateAnimators() override;

private:
    OrderedComponentList<Animator> _animators;
};

}  // namespace engine
