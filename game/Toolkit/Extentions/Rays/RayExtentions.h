// RayExtentions: ray casts from the main camera (through the pointer, along a camera's view,
// or toward a target) that answer with a hit point, yes or no, components of the hit object or
// a HitInfo record, and the pointer's intersection with axis-aligned and camera-aligned planes.
//
// The `ray` argument only names what the call acts on; every operation builds its own ray:
//   - pointer ray: the camera's ray through the pointer's screen position (Input::mousePosition,
//     which a finger drives on a touch screen);
//   - view ray: from a camera's position along its forward axis;
//   - ray to target: from the main camera's position toward the target's position.
// Single casts report the nearest collider within the length, all-hit casts every collider
// crossed, in the physics engine's order. Without a mask a cast uses the default one: every
// layer but "Ignore Raycast". Tag filters: "must match" means the hit object carries exactly
// `_tag`; "empty accepts any" lets an empty `_tag` pass every object.
//
// Nothing is reported as an error: a cast that finds nothing acceptable gives the zero vector,
// false, no object, an empty list or a HitInfo with isHit false (so a hit at the world origin
// looks like no hit to the point operations). A missing main camera, camera or target gives
// the same empty answer and logs a warning (GetObjectWithMouseRay with a mask logs "ITS NULL",
// as it always has).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "game/Toolkit/Extentions/Vector/VectorExtentions.h"

namespace engine {
class Camera;
}

namespace Orvel::Extentions::Rays {

class RayExtentions {
public:
    RayExtentions() = delete;

    // What an info lookup found; the caller owns it.
    class HitInfo {
    public:
        bool isHit = false;                  // the cast hit an object that passed the tag filter
        glm::vec3 hitPoint{0.0f};            // world point of that hit
        engine::Ref<engine::GameObject> go;  // the object whose collider was hit
    };

    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultMask = engine::Physics::DefaultRaycastLayers;

    // -- hit points (zero when nothing acceptable is hit)
    // Ray to `target`, length 1000, tag must match.
    static glm::vec3 GetRayHitPointToObject(const engine::Ray& ray, std::string_view _tag,
                                            const engine::Transform* target);
    // Pointer ray of the main camera, length 1000, tag must match; logs one line per call.
    static glm::vec3 GetRayHitPointOfMouse(const engine::Ray& ray, std::string_view _tag);
    // View ray of `cam`, length 1000, empty tag accepts any, and `go` absent or the hit object.
    static glm::vec3 GetRayHitPoint(const engine::Ray& ray, std::string_view _tag,
                                    const engine::GameObject* go, const engine::Camera* cam);
    static glm::vec3 GetRayHitPoint(const engine::Ray& ray, std::string_view _tag);
    static glm::vec3 GetRayHitPoint(const engine::Ray& ray, std::string_view _tag,
                                    const engine::GameObject* go);
    static glm::vec3 GetRayHitPoint(const engine::Ray& ray, std::string_view _tag,
                                    const engine::Camera* cam);
    static glm::vec3 GetRayHitPoint(const engine::Ray& ray, const engine::GameObject* go);
    static glm::vec3 GetRayHitPoint(const engine::Ray& ray, const engine::GameObject* go,
                                    const engine::Camera* cam);

    // -- the pointer over an object: pointer ray of `cam`, length 100, empty tag accepts any,
    // and `go` absent or the hit object
    static bool IsMouseOverObject(const engine::Ray& ray, std::string_view _tag,
                                  const engine::GameObject* go, const engine::Camera* cam);
    static bool IsMouseOverObject(const engine::Ray& ray, std::string_view _tag);
    static bool IsMouseOverObject(const engine::Ray& ray, std::string_view _tag,
                                  const engine::GameObject* go);
    static bool IsMouseOverObject(const engine::Ray& ray, std::string_view _tag,
                                  const engine::Camera* cam);
    static bool IsMouseOverObject(const engine::Ray& ray, const engine::GameObject* go);
    static bool IsMouseOverObject(const engine::Ray& ray, const engine::GameObject* go,
                                  const engine::Camera* cam);

    // -- components of the hit object (tag must match; none when it lacks a T)
    // Pointer ray of the main camera, length 1000.
    template <class T>
    static T* GetObjectWithMouseRay(const engine::Ray& /*ray*/, std::string_view _tag,
                                    uint32_t layer) {
        return ComponentOf<T>(ObjectWithMouseRay(_tag, layer));
    }
    template <class T>
    static T* GetObjectWithMouseRay(const engine::Ray& ray, std::string_view _tag) {
        return GetObjectWithMouseRay<T>(ray, _tag, kDefaultMask);
    }
    // Ray to `target`, length 1000.
    template <class T>
    static T* GetObjectWithRayToObject(const engine::Ray& /*ray*/, std::string_view _tag,
                                       const engine::Transform* target, uint32_t layer) {
        return ComponentOf<T>(ObjectWithRayToObject(_tag, target, layer));
    }
    template <class T>
    static T* GetObjectWithRayToObject(const engine::Ray& ray, std::string_view _tag,
                                       const engine::Transform* target) {
        return GetObjectWithRayToObject<T>(ray, _tag, target, kDefaultMask);
    }
    // All hits, length 100, in cast order: the T of each hit object that passes the tag.
    template <class T>
    static std::vector<T*> GetObjectsWithMouseRay(const engine::Ray& /*ray*/, std::string_view _tag,
                                                  uint32_t layer) {
        return ComponentsOf<T>(ObjectsWithMouseRay(_tag, layer));
    }
    template <class T>
    static std::vector<T*> GetObjectsWithMouseRay(const engine::Ray& ray, std::string_view _tag) {
        return GetObjectsWithMouseRay<T>(ray, _tag, kDefaultMask);
    }
    template <class T>
    static std::vector<T*> GetObjectsWithRayToObject(const engine::Ray& /*ray*/,
                                                     std::string_view _tag,
                                                     const engine::Transform* target,
                                                     uint32_t layer) {
        return ComponentsOf<T>(ObjectsWithRayToObject(_tag, target, layer));
    }
    template <class T>
    static std::vector<T*> GetObjectsWithRayToObject(const engine::Ray& ray, std::string_view _tag,
                                                     const engine::Transform* target) {
        return GetObjectsWithRayToObject<T>(ray, _tag, target, kDefaultMask);
    }

    // -- hit records (empty tag accepts any)
    // Ray to `target`, length 1000.
    static HitInfo GetRayInfoToObject(const engine::Ray& ray, std::string_view _tag,
                                      const engine::Transform* target, uint32_t layer);
    static HitInfo GetRayInfoToObject(const engine::Ray& ray, std::string_view _tag,
                                      const engine::Transform* target);
    static HitInfo GetRayInfoToObject(const engine::Ray& ray, const engine::Transform* target);
    static HitInfo GetRayInfoToObject(const engine::Ray& ray, const engine::Transform* target,
                                      uint32_t layer);
    // Pointer ray of the main camera, length 1000.
    static HitInfo GetRayHitInfo(const engine::Ray& ray, std::string_view _tag, uint32_t mask);
    static HitInfo GetRayHitInfo(const engine::Ray& ray);
    static HitInfo GetRayHitInfo(const engine::Ray& ray, std::string_view _tag);

    // -- the pointer ray of the main camera met with a plane
    // The point on the ray's line where it crosses the plane, in front of the camera or behind
    // it; a ray parallel to the plane gives its origin. World planes through the camera's
    // position with one coordinate replaced; local planes with the camera's own axes as
    // normals. A transform stands for its position.
    static glm::vec3 GetWorldPositionOnPlaneX(const engine::Ray& ray, float x);
    template <Vector::TransformArgument T>
    static glm::vec3 GetWorldPositionOnPlaneX(const engine::Ray& /*ray*/, const T& t) {
        return OnPlane(0, false, t);
    }
    static glm::vec3 GetWorldPositionOnPlaneY(const engine::Ray& ray, float y);
    template <Vector::TransformArgument T>
    static glm::vec3 GetWorldPositionOnPlaneY(const engine::Ray& /*ray*/, const T& t) {
        return OnPlane(1, false, t);
    }
    static glm::vec3 GetWorldPositionOnPlaneZ(const engine::Ray& ray, float z);
    template <Vector::TransformArgument T>
    static glm::vec3 GetWorldPositionOnPlaneZ(const engine::Ray& /*ray*/, const T& t) {
        return OnPlane(2, false, t);
    }
    static glm::vec3 GetWorlPositionOnXLocal(const engine::Ray& ray, const engine::Transform* t);
    static glm::vec3 GetWorlPositionOnYLocal(const engine::Ray& ray, const engine::Transform* t);
    static glm::vec3 GetWorlPositionOnZLocal(const engine::Ray& ray, const engine::Transform* t);

private:
    template <class T>
    static T* ComponentOf(engine::GameObject* go) {
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    static std::vector<T*> ComponentsOf(const std::vector<engine::GameObject*>& objects) {
        std::vector<T*> out;
        for (engine::GameObject* go : objects)
            if (T* c = go->GetComponent<T>()) out.push_back(c);
        return out;
    }
    static engine::GameObject* ObjectWithMouseRay(std::string_view tag, uint32_t mask);
    static engine::GameObject* ObjectWithRayToObject(std::string_view tag,
                                                     const engine::Transform* target,
                                                     uint32_t mask);
    static std::vector<engine::GameObject*> ObjectsWithMouseRay(std::string_view tag,
                                                                uint32_t mask);
    static std::vector<engine::GameObject*> ObjectsWithRayToObject(std::string_view tag,
                                                                   const engine::Transform* target,
                                                                   uint32_t mask);
    // The pointer ray met with the plane whose normal is world axis `axis` (or the camera's
    // own axis with `local`) through the camera's position with that coordinate from `t`.
    static glm::vec3 OnPlane(int axis, bool local, const engine::Transform* t);
    static glm::vec3 OnPlane(int axis, bool local, float coordinate);
};

}  // namespace Orvel::Extentions::Rays
