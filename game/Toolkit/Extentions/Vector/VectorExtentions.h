// VectorExtentions: short names for the vector arithmetic scene scripts repeat: component
// swizzles and replacements, rounding to integers, point-to-line geometry and 2D angles.
//
// Every operation takes the value it acts on first and returns a new value; arguments are never
// changed. A transform argument stands for its world position, read when the call runs; a
// missing (null) transform replaces nothing (the vector comes back unchanged) and logs a
// warning.
#pragma once

#include <concepts>
#include <optional>
#include <type_traits>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Ray.h"

namespace Orvel::Extentions::Vector {

// A transform argument: anything that converts to a transform pointer (Transform*, const
// Transform*, Ref<Transform>) but is not a number. The transform overloads are templates on it
// so that a literal 0, which C++ would also read as a null pointer, picks the number overload:
// WithY(v, 0) flattens v.
template <class T>
concept TransformArgument = !std::is_arithmetic_v<std::remove_cvref_t<T>> &&
                            std::convertible_to<T, const engine::Transform*>;

class VectorExtentions {
public:
    VectorExtentions() = delete;

    // -- swizzles
    static glm::vec2 XY(const glm::vec3& v) { return {v.x, v.y}; }
    static glm::vec2 XZ(const glm::vec3& v) { return {v.x, v.z}; }
    static glm::vec2 YZ(const glm::vec3& v) { return {v.y, v.z}; }
    static glm::vec3 X0Z(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
    static glm::vec3 XY0(const glm::vec3& v) { return {v.x, v.y, 0.0f}; }
    static glm::vec3 XY0(const glm::vec2& v) { return {v.x, v.y, 0.0f}; }
    static glm::vec3 X0Y(const glm::vec2& v) { return {v.x, 0.0f, v.y}; }

    // -- one component replaced: by a number, by another vector's, by a transform's position's
    static glm::vec3 WithX(const glm::vec3& v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 WithX(const glm::vec3& v, const glm::vec3& _v) { return {_v.x, v.y, v.z}; }
    template <TransformArgument T>
    static glm::vec3 WithX(const glm::vec3& v, const T& t) {
        return WithAxisOf(v, t, 0);
    }
    static glm::vec3 WithY(const glm::vec3& v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 WithY(const glm::vec3& v, const glm::vec3& _v) { return {v.x, _v.y, v.z}; }
    template <TransformArgument T>
    static glm::vec3 WithY(const glm::vec3& v, const T& t) {
        return WithAxisOf(v, t, 1);
    }
    static glm::vec3 WithZ(const glm::vec3& v, float z) { return {v.x, v.y, z}; }
    static glm::vec3 WithZ(const glm::vec3& v, const glm::vec3& _v) { return {v.x, v.y, _v.z}; }
    template <TransformArgument T>
    static glm::vec3 WithZ(const glm::vec3& v, const T& t) {
        return WithAxisOf(v, t, 2);
    }
    // Each component given replaces v's; each absent one keeps v's.
    static glm::vec3 With(const glm::vec3& v, std::optional<float> x = std::nullopt,
                          std::optional<float> y = std::nullopt,
                          std::optional<float> z = std::nullopt);

    // -- per component
    static glm::vec3 Abs(const glm::vec3& v) { return glm::abs(v); }
    static glm::vec2 Abs(const glm::vec2& v) { return glm::abs(v); }
    // Rounded to the nearest integer (an exact half to the even neighbour) with willRound, else
    // rounded down. Components beyond the int range saturate; not-a-number gives 0.
    static glm::ivec3 ToInt(const glm::vec3& v, bool willRound = false);

    // -- lines
    // |direction x (v - origin)|: the distance to the line times the length of `direction`
    // (not normalised); the ray form, whose direction is a unit vector, gives the distance.
    static float DistanceToLine(const glm::vec3& v, const glm::vec3& origin,
                                const glm::vec3& direction);
    static float DistanceToLine(const glm::vec3& v, const engine::Ray& ray);
    // The foot of the perpendicular from v on the line (a direction too short to normalise
    // gives the origin).
    static glm::vec3 NearestPointOnLine(const glm::vec3& v, const glm::vec3& origin,
                                        const glm::vec3& direction);
    static glm::vec3 NearestPointOnLine(const glm::vec3& v, const engine::Ray& ray);

    // -- 2D angles, in degrees, counter-clockwise from +X
    // In (-90, 270]: (1, 0) is 0, (0, 1) 90, (-1, 0) 180, (0, -1) 270, (1, -1) -45; the zero
    // vector gives 180.
    static float ToAngle(const glm::vec2& v);
    // ToAngle(v2) - ToAngle(v1), in (-360, 360).
    static float AngleTo(const glm::vec2& v1, const glm::vec2& v2);
    // v turned counter-clockwise about Z.
    static glm::vec2 Rotate(const glm::vec2& v, float degrees);

private:
    static glm::vec3 WithAxisOf(const glm::vec3& v, const engine::Transform* t, int axis);
};

}  // namespace Orvel::Extentions::Vector
