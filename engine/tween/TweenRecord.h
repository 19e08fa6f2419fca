// TweenRecord: the state of one tween in the TweenManager's pool. Records are reused, never
// freed while the manager lives, so their lists keep their capacity and a steady frame of
// tweens allocates nothing. Internal to engine/tween.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind : uint8_t {
    Move,           // world position
    LocalMove,      // local position
    MoveAxis,       // one axis of the world position
    LocalMoveAxis,  // one axis of the local position
    Rotate,         // world rotation
    LocalRotate,    // local rotation
    LookAt,         // world rotation toward a point
    Alpha,          // a colour's alpha (labels, images, sprites) or a group's alpha
    Shake,          // local position shake
    Value,          // a float handed to a callback
};

// A shake's moves: the offsets it runs through and the time each is reached. Up to kInline
// moves (a level's shakes, vibrato x duration) sit in the record beside what a step reads,
// so a fight's hundreds of running shakes are not each two more lists to fetch; a longer
// shake keeps them in lists of its own.
class ShakeMoves {
public:
    static constexpr std::size_t kInline = 8;

    std::size_t count() const { return _count; }
    // Capacity for `moves` (the lists keep their capacity across records' reuse).
    void Resize(std::size_t moves) {
        _count = moves;
        if (moves > kInline) {
            _points.resize(moves);
            _ends.resize(moves);
        }
    }
    void Clear() { _count = 0; }
    void Reserve(std::size_t moves) {
        if (moves <= kInline) return;
        _points.reserve(moves);
        _ends.reserve(moves);
    }
    glm::vec3* points() { return _count <= kInline ? _inlinePoints : _points.data(); }
    const glm::vec3* points() const { return _count <= kInline ? _inlinePoints : _points.data(); }
    float* ends() { return _count <= kInline ? _inlineEnds : _ends.data(); }
    const float* ends() const { return _count <= kInline ? _inlineEnds : _ends.data(); }

private:
    std::size_t _count = 0;
    float _inlineEnds[kInline] = {};
    glm::vec3 _inlinePoints[kInline] = {};
    std::vector<glm::vec3> _points;
    std::vector<float> _ends;
};

struct TweenRecord {
    // -- slot
    uint32_t index = 0;       // place in the manager's pool
    uint32_t generation = 1;  // bumped when the slot is freed, so old handles go stale
    bool inUse = false;
    bool started = false;  // start values taken (after the delay)

    // -- what it moves
    TweenKind kind = TweenKind::Value;
    bool hasTarget = false;  // a destroyed target ends the tween
    Ref<Object> target;
    int axis = 0;                                // MoveAxis, LocalMoveAxis: 0 x, 1 y, 2 z
    float (*getAlpha)(Object*) = nullptr;        // Alpha: how the target's alpha is read
    void (*setAlpha)(Object*, float) = nullptr;  // ... and written

    // -- settings
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = EaseCurve::kDefaultOvershoot;
    bool relative = false;
    bool independent = false;  // real time
    bool snapping = false;     // Shake: whole units

    // -- clock
    float delayElapsed = 0.0f;
    float elapsed = 0.0f;  // within the current loop
    int completedLoops = 0;

    // The fields above and the shake's below are what a step of the many fades and shakes of
    // a fight reads: they come first, so that a step touches as few cache lines as it can.

    // -- values: vectors and floats (in .x) run from `from` by `change`; rotations use the
    // quaternions further down, or the Euler angles for FastBeyond360 and the axis-adding modes
    glm::vec3 from{0.0f};
    glm::vec3 change{0.0f};

    // -- shake: offsets from the rest position, reached one after the other
    ShakeMoves shake;
    glm::vec3 shakeBase{0.0f};     // the rest position (moved along by anything else)
    glm::vec3 shakeWritten{0.0f};  // what the shake last wrote

    // -- what the tween was asked for, and rotations
    glm::vec3 input{0.0f};  // the end (or the amount, for relative and adding modes)
    RotateMode rotateMode = RotateMode::Fast;
    AxisConstraint constraint = AxisConstraint::None;
    glm::vec3 up{0.0f, 1.0f, 0.0f};  // LookAt
    glm::quat fromQ{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toQ{1.0f, 0.0f, 0.0f, 0.0f};
    bool inputIsQuaternion = false;  // Rotate to a quaternion rather than Euler angles
    glm::quat inputQ{1.0f, 0.0f, 0.0f, 0.0f};

    // -- callbacks
    std::function<void()> onComplete;
    std::function<void(float)> onValue;
};

}  // namespace engine
