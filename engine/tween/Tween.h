// Tween: a handle to one running tween, made by the Tweens functions (engine/tween/Tweens.h) and
// adjusted with chained settings before its first step, the way tweening libraries read:
//
//   Tweens::LocalMoveY(mesh, 3.0f, 1.0f);                                  // default ease
//   Tweens::LocalRotate(mesh, {0, 90, 0}, 1.0f, RotateMode::LocalAxisAdd)
//       .SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);        // endless spin
//   co_await Tweens::Move(transform(), aim, 0.5f).SetEase(Ease::OutBack).WaitForCompletion();
//
// A handle is a slot index and a generation: once the tween has completed or been killed it
// reads as inactive and every setting on it does nothing, so keeping one is always safe.
// Settings change how the tween starts, so they belong right after its creation (before the
// frame's tween phase gives it its first step); a delay or relative mode set after that is
// ignored.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/data/Fields.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a tween with several loops plays each further loop.
enum class LoopType {
    Restart,      // from the start value again
    Yoyo,         // back and forth: every second loop plays backwards
    Incremental,  // each loop continues from where the previous one ended
};

// How a rotation tween reaches its end rotation.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation (never more than 180 degrees)
    FastBeyond360,  // the Euler angles run from start to end, so 720 spins twice
    WorldAxisAdd,   // adds the angles about the world axes to the start rotation
    LocalAxisAdd,   // adds the angles about the object's own axes to the start rotation
};

// Which axis a look-at tween keeps still (None: turns freely).
enum class AxisConstraint { None, X, Y, Z };

class Tween {
public:
    Tween() = default;

    // -- settings (before the first step)
    // The easing curve (the default is TweenManager::defaultEase, OutQuad); `overshoot` is the
    // back curves' overshoot and the elastic curves' amplitude.
    Tween& SetEase(Ease ease, float overshoot = EaseCurve::kDefaultOvershoot);
    // Plays `loops` times (-1: forever; 0 and 1 both mean once).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is added to the start value (taken when the tween starts).
    Tween& SetRelative(bool relative = true);
    // Waits `seconds` (of the tween's own clock) before starting.
    Tween& SetDelay(float seconds);
    // true: counts real time, running on while the time scale is 0; false (default): scaled
    // time, standing still at time scale 0.
    Tween& SetUpdate(bool independentUpdate);
    // Called once when the tween reaches its end by playing (not when completed or killed by
    // target, unless asked for; never when its target is destroyed).
    Tween& OnComplete(std::function<void()> callback);

    // -- control
    // Jumps to the end value (of the last loop) and ends. No effect on endless loops.
    void Complete(bool withCallbacks = false);
    // Ends the tween where it is, or at its end value with `complete`.
    void Kill(bool complete = false);

    // -- state
    // True until the tween has completed or been killed (also while waiting out its delay).
    bool IsActive() const;
    // Seconds played in the current loop (0 while delayed or inactive).
    float Elapsed() const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    // For `co_await`: resumes the routine in the first frame after the tween has completed or
    // been killed (an endless tween only ends by a kill).
    detail::WaitAwaiter WaitForCompletion() const;

    bool operator==(const Tween&) const = default;

private:
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
    uint32_t _index = 0;
    uint32_t _generation = 0;  // 0: no tween
};

}  // namespace engine

STORMLANE_ENUM(engine::LoopType, Restart, Yoyo, Incremental)
STORMLANE_ENUM(engine::RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd)
STORMLANE_ENUM(engine::AxisConstraint, None, X, Y, Z)
