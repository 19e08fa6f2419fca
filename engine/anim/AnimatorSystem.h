// AnimatorSystem: the animator phase of the frame. Enabled animators join it and it advances
// them once per frame, in the order their objects were created, by the scaled frame time.
// Animators that are switched on or off by an animation event join or leave safely: one
// switched off is skipped from then on, one switched on plays from the next frame.
#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimatorSystem final : public EngineSystem {
public:
    AnimatorSystem();

    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t count() const;

    void UpdateAnimators() override;

private:
    void Insert(Animator* animator);

    std::vector<Animator*> _animators;  // by object creation order; null: left mid-phase
    std::vector<Animator*> _joining;    // enabled during the phase
    bool _updating = false;
    bool _hasHoles = false;
};

}  // namespace engine
