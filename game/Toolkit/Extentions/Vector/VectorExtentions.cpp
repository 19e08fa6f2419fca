/*
 * Holds the operations too long for the header; they keep no state between calls. The line
 * functions take a direction that need not be a unit vector: DistanceToLine leaves its length in
 * the result, while NearestPointOnLine divides it out first. Angles are degrees at the interface
 * and radians inside.
 */
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Orvel::Extentions::Vector {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kPi = 3.1415927f;

// The unit vector along v; zero when v is too short to normalise (length 1e-5 or less).
template <class V>
V Normalized(const V& v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : V(0.0f);
}

// Converting an out-of-range float to int is undefined, so the limits are tested first.
// 2147483647.0f is really 2147483648, the nearest float, hence >=; the next float below it,
// 2147483520, converts exactly.
int ToIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483647.0f) return 2147483647;
    if (f <= -2147483648.0f) return -2147483647 - 1;
    return int(f);
}

}  // namespace

glm::vec3 VectorExtentions::WithAxisOf(const glm::vec3& v, const engine::Transform* t, int axis) {
    if (!t) {
        engine::Log::Warning("VectorExtentions: missing transform; the vector is unchanged");
        return v;
    }
    glm::vec3 out = v;
    out[axis] = t->position()[axis];
    return out;
}

glm::vec3 VectorExtentions::With(const glm::vec3& v, std::optional<float> x, std::optional<float> y,
                                 std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

glm::ivec3 VectorExtentions::ToInt(const glm::vec3& v, bool willRound) {
    // std::nearbyint rounds in the current mode, to nearest with halves to even by default.
    auto one = [willRound](float f) {
        return ToIntSaturated(willRound ? std::nearbyint(f) : std::floor(f));
    };
    return {one(v.x), one(v.y), one(v.z)};
}

float VectorExtentions::DistanceToLine(const glm::vec3& v, const glm::vec3& origin,
                                       const glm::vec3& direction) {
    return glm::length(glm::cross(direction, v - origin));
}

float VectorExtentions::DistanceToLine(const glm::vec3& v, const engine::Ray& ray) {
    return DistanceToLine(v, ray.origin, ray.direction);
}

// The line runs both ways, so s may be negative. With origin 0, direction (0, 0, 2) and v (3, 0,
// 5), d is (0, 0, 1), s is 5 and the foot is (0, 0, 5).
glm::vec3 VectorExtentions::NearestPointOnLine(const glm::vec3& v, const glm::vec3& origin,
                                               const glm::vec3& direction) {
    glm::vec3 d = Normalized(direction);
    float s = glm::dot(v - origin, d);
    return origin + d * s;
}

glm::vec3 VectorExtentions::NearestPointOnLine(const glm::vec3& v, const engine::Ray& ray) {
    return NearestPointOnLine(v, ray.origin, ray.direction);
}

float VectorExtentions::ToAngle(const glm::vec2& v) {
    glm::vec2 n = Normalized(v);
    float a;
    // asin covers the right half, acos the upper left, and the rest is mirrored through the
    // origin: (-1, -1) gives asin(0.707) = 45 degrees, plus 180, so 225.
    if (n.x > 0.0f)
        a = std::asin(n.y);
    else if (n.y > 0.0f)
        a = std::acos(n.x);
    else
        a = std::asin(std::clamp(-n.y, -1.0f, 1.0f)) + kPi;
    return a * kRadToDeg;
}

// The difference is not wrapped to the shorter turn: from (0, -1) to (1, 0) it is 0 - 270 = -270,
// not 90.
float VectorExtentions::AngleTo(const glm::vec2& v1, const glm::vec2& v2) {
    return ToAngle(v2) - ToAngle(v1);
}

glm::vec2 VectorExtentions::Rotate(const glm::vec2& v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Orvel::Extentions::Vector
