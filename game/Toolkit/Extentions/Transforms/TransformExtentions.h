// TransformExtentions: turning a transform gradually toward a point, points around a
// transform, linear, quadratic and cubic interpolation between positions, and sampled
// quadratic paths.
//
// A transform argument stands for its world position, read when the call runs. Weights are not
// clamped: outside [0, 1] they extrapolate. A missing (null) transform makes the operation do
// nothing, or return the zero vector (an empty path), and logs a warning.
#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace Orvel::Extentions::Transforms {

class TransformExtentions {
public:
    TransformExtentions() = delete;

    // -- turning
    // Turns `t` the fraction deltaTime * rotateSpeed (clamped to [0, 1]) of the shortest arc
    // toward looking at `target` with its up as close to world up as possible. Each call closes
    // the same fraction of what is left, so the turn slows as the facing nears the target. The
    // target keeps its own height: level it first for a turn about the vertical only.
    static void SlowLookAt(engine::Transform* t, const glm::vec3& target, float rotateSpeed);
    static void SlowLookAt(engine::Transform* t, const engine::Transform* target,
                           float rotateSpeed);

    // A point at `distance` from t: the forward axis (t's with useLocalForward, else world
    // forward) turned by the Euler angles normalize(direction) * angle (degrees).
    static glm::vec3 GetPointAround(const engine::Transform* t, const glm::vec3& direction,
                                    float angle, float distance, bool useLocalForward = true);

    // -- linear: lerp(a, b, weight), not clamped
    static glm::vec3 GetMiddlePosition(const glm::vec3& t, const engine::Transform* target,
                                       float weight = 0.5f);
    static glm::vec3 GetMiddlePosition(const glm::vec3& t, const glm::vec3& target,
                                       float weight = 0.5f);
    static glm::vec3 GetMiddlePosition(const engine::Transform* t, const engine::Transform* target,
                                       float weight = 0.5f);
    static glm::vec3 GetMiddlePosition(const engine::Transform* t, const glm::vec3& target,
                                       float weight = 0.5f);
    // The mean of the positions: not-a-number in every component for an empty array.
    static glm::vec3 GetMiddlePointOfArray(std::span<engine::Transform* const> t);

    // -- Bezier points (de Casteljau)
    static glm::vec3 GetQuadraticMiddlePoint(const engine::Transform* t,
                                             const engine::Transform* pA,
                                             const engine::Transform* pEnd, float weight = 0.5f);
    static glm::vec3 GetQuadraticMiddlePoint(const engine::Transform* t, const glm::vec3& pointA,
                                             const glm::vec3& endPoint, float weight = 0.5f);
    static glm::vec3 GetQuadraticMiddlePoint(const glm::vec3& t, const glm::vec3& pointA,
                                             const glm::vec3& endPoint, float weight = 0.5f);
    static glm::vec3 GetCubicMiddlePoint(const glm::vec3& v, const glm::vec3& pointA,
                                         const glm::vec3& pointB, const glm::vec3& pointC,
                                         float weight = 0.5f);

    // -- sampled paths: `resolution` points at weights (i + 1) / resolution, so the start itself
    // is left out and the last point is the end. A negative resolution gives an empty path.
    static std::vector<glm::vec3> GetQuadraticPath(const glm::vec3& v, const glm::vec3& pointA,
                                                   const glm::vec3& endPoint, int resolution);
    static std::vector<glm::vec3> GetQuadraticPath(const glm::vec3& v,
                                                   const engine::Transform* pointA,
                                                   const engine::Transform* endPoint,
                                                   int resolution);
    static std::vector<glm::vec3> GetQuadraticPath(const engine::Transform* t,
                                                   const glm::vec3& pointA,
                                                   const glm::vec3& endPoint, int resolution);
    static std::vector<glm::vec3> GetQuadraticPath(const engine::Transform* t,
                                                   const engine::Transform* pointA,
                                                   const engine::Transform* endPoint,
                                                   int resolution);
};

}  // namespace Orvel::Extentions::Transforms
