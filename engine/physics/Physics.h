// Physics: the world's queries and settings, as scripts call them.
//
// Queries look at the world as of the last physics step plus every collider enabled since
// (at the pose it had when enabled); Transforms moved by code since the step are seen from
// the next step on, or at once after SyncTransforms(). Layer masks test the layer of each
// collider's own object. Trigger colliders count when queriesHitTriggers is on (the
// default). Results fill a caller's vector (cleared first): keep one and reuse it, and a
// query allocates nothing once the vector has grown.
//
//   std::vector<Collider*> hits;                        // kept by the caller
//   Physics::OverlapSphere(p, r, hits, LayerMask::GetMask("Enemy"));
//   RaycastHit hit;
//   if (Physics::Raycast(ray, hit, 1000.0f)) ... hit.collider ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr uint32_t kIgnoreRaycastLayer = 2;
    static constexpr uint32_t AllLayers = ~0u;
    // Every layer but "Ignore Raycast": the mask of casts that name none.
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // -- settings
    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);  // (0, -9.81, 0) unless set
    static inline bool queriesHitTriggers = true;

    // -- queries
    // Every collider overlapping the sphere, in creation order of the colliders. Returns the
    // number found.
    static std::size_t OverlapSphere(const glm::vec3& centre, float radius,
                                     std::vector<Collider*>& results,
                                     uint32_t layerMask = AllLayers);
    // The nearest collider on the ray within maxDistance. A ray that starts inside a collider
    // does not hit that collider.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, uint32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        uint32_t layerMask = DefaultRaycastLayers);
    // Every collider the ray crosses within maxDistance, nearest first (equal distances in
    // creation order). Returns the number found.
    static std::size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& results,
                                  float maxDistance = kInfinity,
                                  uint32_t layerMask = DefaultRaycastLayers);

    // Reads every Transform moved by code into the world now instead of at the next step.
    static void SyncTransforms();
};

}  // namespace engine
