// AnimatorSystem: the animator phase of the frame. It advances the playing animators once per
// frame, in the order their objects were created, by the scaled frame time. Animators that are
// switched on or off by an animation event join or leave safely: one switched off is skipped
// from then on, one switched on plays from the next frame.
//
// An animator with nothing due (a looping clip without events, or a clip holding its last
// pose, and no trigger set) rests: it leaves the phase's walk and its clip time follows the
// phase's clock until something changes it (a trigger, Play, its speed), when it plays again
// from where the clock has brought it. A horde of walking mobs then costs the phase nothing.
// One woken during the phase (by another animator's event) plays from the next frame.
#pragma once

#include <cstddef>

#include "engine/core/EngineSystem.h"
#include "engine/core/OrderedComponentList.h"

namespace engine {

class Animator;

class AnimatorSystem final : public EngineSystem {
public:
    // The enabled animators, playing or resting.
    std::size_t count() const;
    // The animators the phase steps.
    std::size_t playingCount() const { return _playing.count(); }
    // Scaled seconds the phase has advanced animators by, in all: a resting animator's clip
    // time is worked out from it.
    double clock() const { return _clock; }

    void UpdateAnimators() override;

    // -- used by Animator
    // Enabled (leaving: disabled); it plays until it rests.
    void Join(Animator& a);
    void Leave(Animator& a);
    void Rest(Animator& a) { _playing.Remove(&a); }
    void Wake(Animator& a) { _playing.Add(&a); }

private:
    OrderedComponentList<Animator> _playing;
    double _clock = 0.0;
};

}  // namespace engine
