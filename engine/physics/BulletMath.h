// Conversions between GLM's vectors and quaternions and Bullet's, for the physics layer.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion Bt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat Glm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace engine
