/*
 * Makes tweens by taking a record from the TweenManager and filling in what it is to do; nothing
 * moves here, since the manager steps the records later. Moves, turns and look-ats go through
 * MakeVector, fades through MakeFade, while shakes and plain values fill their own record.
 * Settings that MakeVector does not take are added afterwards by resolving the handle it returned.
 * A shake is worked out in full when it is made, as a list of offsets and the times they are
 * reached. The calls by target pass on to the manager if there is one.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// -- position -------------------------------------------------------------------------------

Tween Tweens::MakeVector(TweenKind kind, Transform* target, const glm::vec3& to, float duration,
                         int axis) {
    Tween handle;
    if (!target) return handle;
    TweenRecord& r = TweenManager::Get().Create(kind, target, duration, handle);
    // For the single-axis kinds the end value sits in x whatever the axis, and axis alone says
    // which coordinate it is for: MoveY to 5 stores input (5, 0, 0) with axis 1.
    r.input = to;
    r.axis = axis;
    return handle;
}

Tween Tweens::Move(Transform* target, const glm::vec3& to, float duration) {
    return MakeVector(TweenKind::Move, target, to, duration, 0);
}
Tween Tweens::MoveX(Transform* target, float to, float duration) {
    return MakeVector(TweenKind::MoveAxis, target, glm::vec3(to, 0, 0), duration, 0);
}
Tween Tweens::MoveY(Transform* target, float to, float duration) {
    return MakeVector(TweenKind::MoveAxis, target, glm::vec3(to, 0, 0), duration, 1);
}
Tween Tweens::MoveZ(Transform* target, float to, float duration) {
    return MakeVector(TweenKind::MoveAxis, target, glm::vec3(to, 0, 0), duration, 2);
}
Tween Tweens::LocalMove(Transform* target, const glm::vec3& to, float duration) {
    return MakeVector(TweenKind::LocalMove, target, to, duration, 0);
}
Tween Tweens::LocalMoveX(Transform* target, float to, float duration) {
    return MakeVector(TweenKind::LocalMoveAxis, target, glm::vec3(to, 0, 0), duration, 0);
}
Tween Tweens::LocalMoveY(Transform* target, float to, float duration) {
    return MakeVector(TweenKind::LocalMoveAxis, target, glm::vec3(to, 0, 0), duration, 1);
}
Tween Tweens::LocalMoveZ(Transform* target, float to, float duration) {
    return MakeVector(TweenKind::LocalMoveAxis, target, glm::vec3(to, 0, 0), duration, 2);
}

// -- rotation -------------------------------------------------------------------------------

Tween Tweens::Rotate(Transform* target, const glm::vec3& angles, float duration, RotateMode mode) {
    Tween handle = MakeVector(TweenKind::Rotate, target, angles, duration, 0);
    // MakeVector gives back only a handle, so the record is looked up again; the check covers the
    // inactive handle that a null target yields.
    if (TweenRecord* r = TweenManager::Get().Resolve(handle)) r->rotateMode = mode;
    return handle;
}

Tween Tweens::Rotate(Transform* target, const glm::quat& to, float duration) {
    Tween handle = MakeVector(TweenKind::Rotate, target, glm::vec3(0.0f), duration, 0);
    if (TweenRecord* r = TweenManager::Get().Resolve(handle)) {
        r->inputIsQuaternion = true;
        r->inputQ = glm::normalize(to);
    }
    return handle;
}

Tween Tweens::LocalRotate(Transform* target, const glm::vec3& angles, float duration,
                          RotateMode mode) {
    Tween handle = MakeVector(TweenKind::LocalRotate, target, angles, duration, 0);
    if (TweenRecord* r = TweenManager::Get().Resolve(handle)) r->rotateMode = mode;
    return handle;
}

Tween Tweens::LookAt(Transform* target, const glm::vec3& towards, float duration,
                     AxisConstraint constraint, const glm::vec3& up) {
    Tween handle = MakeVector(TweenKind::LookAt, target, towards, duration, 0);
    if (TweenRecord* r = TweenManager::Get().Resolve(handle)) {
        r->constraint = constraint;
        r->up = up;
    }
    return handle;
}

// -- alpha ----------------------------------------------------------------------------------

Tween Tweens::MakeFade(Object* target, float (*get)(Object*), void (*set)(Object*, float),
                       float alpha, float duration) {
    Tween handle;
    if (!target) return handle;
    TweenRecord& r = TweenManager::Get().Create(TweenKind::Alpha, target, duration, handle);
    // Both functions cast the Object to the type Fade was called with, so they must be stored with
    // a target of that type.
    r.getAlpha = get;
    r.setAlpha = set;
    r.input = glm::vec3(alpha, 0.0f, 0.0f);
    return handle;
}

// -- shake ----------------------------------------------------------------------------------

Tween Tweens::ShakePosition(Transform* target, float duration, float strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
    Tween handle;
    if (!target) return handle;
    TweenRecord& r = TweenManager::Get().Create(TweenKind::Shake, target, duration, handle);
    r.snapping = snapping;
    RandomGenerator& random = Random::ShakeGenerator();

    // As many moves as `vibrato` per second (at least two, the last one back to rest). With
    // fadeOut each move is shorter in reach and longer in time than the one before, the times
    // scaled so that they add up to the duration.
    int moves = int(float(vibrato) * duration);
    // The product is cut to a whole number: vibrato 10 over 0.25 s gives 2.5, so 2 moves. Very
    // short shakes are raised to two, one offset and the return to rest.
    if (moves < 2) moves = 2;
    // Resize must come before the two pointers are taken: the count decides whether ends() and
    // points() give the inline arrays or the lists, and growing a list can move it.
    r.shake.Resize(std::size_t(moves));
    float* ends = r.shake.ends();
    glm::vec3* points = r.shake.points();
    float sum = 0.0f;
    for (int i = 0; i < moves; ++i) {
        const float share =
            fadeOut ? duration * float(i + 1) / float(moves) : duration / float(moves);
        sum += share;
        ends[i] = share;
    }
    // With fadeOut, 4 moves over 1 s get shares 0.25, 0.5, 0.75 and 1, which sum to 2.5. The scale
    // of 0.4 turns them into 0.1, 0.2, 0.3 and 0.4, so the end times are 0.1, 0.3, 0.6 and 1. A
    // zero duration sums to 0 and would divide by zero.
    const float scale = sum > 0.0f ? duration / sum : 0.0f;
    float end = 0.0f;
    for (int i = 0; i < moves; ++i) {
        end += ends[i] * scale;
        ends[i] = end;
    }
    // Pins the last end time to the duration, free of the rounding that the running sum picks up.
    ends[moves - 1] = duration;

    float magnitude = strength;
    // Strength 1 over 4 moves loses 0.25 a move, so the offsets reach 1, 0.75 and 0.5 before the
    // return to rest.
    const float decay = strength / float(moves);
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < moves - 1; ++i) {
        // Each move heads roughly back the way the last one came, turned by up to
        // `randomness` degrees, and tilted out of the XY plane by up to as much.
        if (i > 0) angle = angle - 180.0f + random.Range(-randomness, randomness);
        // The random calls keep a fixed order, turn before tilt, so the same generator state gives
        // the same shake; reordering them would change it.
        const float tilt = random.Range(-randomness, randomness);
        const float a = glm::radians(angle);
        const glm::vec3 inPlane(std::cos(a) * magnitude, std::sin(a) * magnitude, 0.0f);
        // Turning about Y keeps the offset's length and its y, and swings only the x part into z,
        // so a purely vertical offset is not tilted at all.
        points[i] = glm::angleAxis(glm::radians(tilt), glm::vec3(0.0f, 1.0f, 0.0f)) * inPlane;
        if (fadeOut) magnitude -= decay;
    }
    points[moves - 1] = glm::vec3(0.0f);
    return handle;
}

// -- values ---------------------------------------------------------------------------------

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter,
                    Object* target) {
    Tween handle;
    TweenRecord& r = TweenManager::Get().Create(TweenKind::Value, target, duration, handle);
    // The start value is given by the caller, as there may be no target to read it from; a null
    // target is therefore accepted here, unlike in the other makers.
    r.from = glm::vec3(from, 0.0f, 0.0f);
    r.input = glm::vec3(to, 0.0f, 0.0f);
    r.onValue = std::move(setter);
    return handle;
}

// -- by target ------------------------------------------------------------------------------

int Tweens::Complete(const Object* target, bool withCallbacks) {
    // Find rather than Get, so that asking does not make a manager; without one there are no
    // tweens, and the count is 0.
    TweenManager* m = TweenManager::Find();
    return m ? m->Complete(target, withCallbacks) : 0;
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->Kill(target, complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweening(target);
}

void Tweens::KillAll(bool complete) {
    if (TweenManager* m = TweenManager::Find()) m->KillAll(complete);
}

}  // namespace engine
