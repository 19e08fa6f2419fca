/*
 * Computes gradual turns, offset points, blends between positions and sampled curves for
 * transforms and plain vectors. Overloads that take transforms check each pointer through Present
 * before reading it, then hand plain positions to the file-local helpers. Lerp is the base of the
 * curve math: Quadratic nests three of them, the cubic blends two Quadratics, and Path samples
 * Quadratic at even weight steps. No state is kept between calls, so a gradual turn advances only
 * when SlowLookAt is called again, with the step taken from the engine's frame time.
 */
#include "game/Toolkit/Extentions/Transforms/TransformExtentions.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Orvel::Extentions::Transforms {

namespace {

using engine::Transform;

// The weight is used as given: from 2 to 10, 0.25 gives 4 and 1.5 overshoots to 14.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float w) {
    return a + (b - a) * w;
}

// The control point `a` pulls the curve without lying on it in general: for s = 0, a = 10, e = 0
// at w = 0.5, both inner blends give 5, so the result is 5, halfway to the control.
glm::vec3 Quadratic(const glm::vec3& s, const glm::vec3& a, const glm::vec3& e, float w) {
    glm::vec3 p0 = Lerp(s, a, w);
    glm::vec3 p1 = Lerp(a, e, w);
    return Lerp(p0, p1, w);
}

// Guards a dereference: callers must return their empty answer when this is false. It logs on
// every failing call, so a missing transform in per-frame code warns each frame.
bool Present(const Transform* t, const char* operation) {
    if (t) return true;
    engine::Log::Warning(std::string("TransformExtentions.") + operation + ": missing transform");
    return false;
}

// `start` is a callable rather than a value, so a fixed vector and a live transform position share
// one sampler. It runs once per point, before this function returns, so whatever it captures need
// only outlive the call.
template <class Start>
std::vector<glm::vec3> Path(Start start, const glm::vec3& a, const glm::vec3& e, int resolution) {
    std::vector<glm::vec3> points;
    // This test must come before the resize, where a negative count cast to size_t would become a
    // huge size.
    if (resolution < 0) {
        engine::Log::Warning("TransformExtentions.GetQuadraticPath: negative resolution " +
                             std::to_string(resolution) + "; the path is empty");
        return points;
    }
    points.resize(std::size_t(resolution));
    // Counting from i + 1 gives weights 0.25, 0.5, 0.75 and 1 for a resolution of 4. A resolution
    // of 0 skips the loop, so nothing is divided by zero and the path is empty without a warning.
    for (int i = 0; i < resolution; ++i)
        points[std::size_t(i)] = Quadratic(start(), a, e, float(i + 1) / float(resolution));
    return points;
}

}  // namespace

// -- turning ----------------------------------------------------------------------------------
void TransformExtentions::SlowLookAt(Transform* t, const glm::vec3& target, float rotateSpeed) {
    if (!Present(t, "SlowLookAt")) return;
    glm::vec3 direction = target - t->position();
    glm::quat goal = Transform::LookRotation(direction);  // identity for a zero direction
    // The clamp keeps a long frame or a large speed from turning past the goal, and a negative
    // speed from turning away. With a frame of 0.02 s and speed 5, f is 0.1: 90 degrees left
    // shrinks by 9, then by 8.1.
    float f = std::clamp(engine::Time::deltaTime() * rotateSpeed, 0.0f, 1.0f);
    t->SetRotation(glm::slerp(t->rotation(), goal, f));  // glm takes the shortest arc
}

void TransformExtentions::SlowLookAt(Transform* t, const Transform* target, float rotateSpeed) {
    // Only `target` is checked here, since it is read on the next line; the overload called there
    // checks `t`.
    if (!Present(target, "SlowLookAt")) return;
    SlowLookAt(t, target->position(), rotateSpeed);
}

glm::vec3 TransformExtentions::GetPointAround(const Transform* t, const glm::vec3& direction,
                                              float angle, float distance, bool useLocalForward) {
    if (!Present(t, "GetPointAround")) return glm::vec3(0.0f);
    float length = glm::length(direction);
    // Normalized by hand so that a near-zero direction gives zero angles instead of a division by
    // zero; the point then lies straight along the chosen forward axis.
    glm::vec3 axis = length > 1e-5f ? direction / length : glm::vec3(0.0f);
    // The angle is shared out over the three Euler components, not applied about `axis` as a
    // single turn: direction (1, 1, 0) with angle 90 gives about (63.6, 63.6, 0).
    glm::quat q = Transform::FromEuler(axis * angle);
    glm::vec3 forward = useLocalForward ? t->forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    return t->position() + (q * forward) * distance;
}

// -- linear -----------------------------------------------------------------------------------
glm::vec3 TransformExtentions::GetMiddlePosition(const glm::vec3& t, const Transform* target,
                                                 float weight) {
    if (!Present(target, "GetMiddlePosition")) return glm::vec3(0.0f);
    return Lerp(t, target->position(), weight);
}

glm::vec3 TransformExtentions::GetMiddlePosition(const glm::vec3& t, const glm::vec3& target,
                                                 float weight) {
    return Lerp(t, target, weight);
}

glm::vec3 TransformExtentions::GetMiddlePosition(const Transform* t, const Transform* target,
                                                 float weight) {
    // The checks short-circuit, so when both are missing only the first is logged.
    if (!Present(t, "GetMiddlePosition") || !Present(target, "GetMiddlePosition"))
        return glm::vec3(0.0f);
    return Lerp(t->position(), target->position(), weight);
}

glm::vec3 TransformExtentions::GetMiddlePosition(const Transform* t, const glm::vec3& target,
                                                 float weight) {
    if (!Present(t, "GetMiddlePosition")) return glm::vec3(0.0f);
    return Lerp(t->position(), target, weight);
}

glm::vec3 TransformExtentions::GetMiddlePointOfArray(std::span<Transform* const> t) {
    // Missing entries are left out of both the sum and the count.
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const Transform* each : t) {
        // Skipping keeps the mean over the entries that exist: x positions 0, missing and 4
        // average to 2. If every entry is missing, count stays 0 and the result is the same as for
        // an empty array.
        if (!Present(each, "GetMiddlePointOfArray")) continue;
        sum += each->position();
        ++count;
    }
    return sum / float(count);  // 0 / 0 for an empty array: not-a-number
}

// -- Bezier points ----------------------------------------------------------------------------
glm::vec3 TransformExtentions::GetQuadraticMiddlePoint(const Transform* t, const Transform* pA,
                                                       const Transform* pEnd, float weight) {
    if (!Present(t, "GetQuadraticMiddlePoint") || !Present(pA, "GetQuadraticMiddlePoint") ||
        !Present(pEnd, "GetQuadraticMiddlePoint"))
        return glm::vec3(0.0f);
    return Quadratic(t->position(), pA->position(), pEnd->position(), weight);
}

glm::vec3 TransformExtentions::GetQuadraticMiddlePoint(const Transform* t, const glm::vec3& pointA,
                                                       const glm::vec3& endPoint, float weight) {
    if (!Present(t, "GetQuadraticMiddlePoint")) return glm::vec3(0.0f);
    return Quadratic(t->position(), pointA, endPoint, weight);
}

glm::vec3 TransformExtentions::GetQuadraticMiddlePoint(const glm::vec3& t, const glm::vec3& pointA,
                                                       const glm::vec3& endPoint, float weight) {
    return Quadratic(t, pointA, endPoint, weight);
}

glm::vec3 TransformExtentions::GetCubicMiddlePoint(const glm::vec3& v, const glm::vec3& pointA,
                                                   const glm::vec3& pointB, const glm::vec3& pointC,
                                                   float weight) {
    // The two quadratics cover overlapping triples of the four points, with `pointC` as the
    // curve's end. For 0, 0, 8, 8 at weight 0.5, q0 is 2 and q1 is 6, giving 4.
    glm::vec3 q0 = Quadratic(v, pointA, pointB, weight);
    glm::vec3 q1 = Quadratic(pointA, pointB, pointC, weight);
    return Lerp(q0, q1, weight);
}

// -- sampled paths ----------------------------------------------------------------------------
std::vector<glm::vec3> TransformExtentions::GetQuadraticPath(const glm::vec3& v,
                                                             const glm::vec3& pointA,
                                                             const glm::vec3& endPoint,
                                                             int resolution) {
    return Path([&] { return v; }, pointA, endPoint, resolution);
}

std::vector<glm::vec3> TransformExtentions::GetQuadraticPath(const glm::vec3& v,
                                                             const Transform* pointA,
                                                             const Transform* endPoint,
                                                             int resolution) {
    if (!Present(pointA, "GetQuadraticPath") || !Present(endPoint, "GetQuadraticPath")) return {};
    // The control and end positions are read once.
    return Path([&] { return v; }, pointA->position(), endPoint->position(), resolution);
}

std::vector<glm::vec3> TransformExtentions::GetQuadraticPath(const Transform* t,
                                                             const glm::vec3& pointA,
                                                             const glm::vec3& endPoint,
                                                             int resolution) {
    if (!Present(t, "GetQuadraticPath")) return {};
    // A transform start is read for every point.
    return Path([t] { return t->position(); }, pointA, endPoint, resolution);
}

std::vector<glm::vec3> TransformExtentions::GetQuadraticPath(const Transform* t,
                                                             const Transform* pointA,
                                                             const Transform* endPoint,
                                                             int resolution) {
    // Both pointers are tested before their positions are read for the next call, which checks `t`
    // itself.
    if (!Present(pointA, "GetQuadraticPath") || !Present(endPoint, "GetQuadraticPath")) return {};
    return GetQuadraticPath(t, pointA->position(), endPoint->position(), resolution);
}

}  // namespace Orvel::Extentions::Transforms
