// Ray: a half-line from an origin along a direction, for ray casts and pointer picking.
// Building a ray from an origin and a direction normalises the direction (a zero direction
// stays zero).
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& origin_, const glm::vec3& direction_)
        : origin(origin_),
          direction(glm::dot(direction_, direction_) > 0.0f ? glm::normalize(direction_)
                                                            : glm::vec3(0.0f)) {}

    // The point `distance` units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
