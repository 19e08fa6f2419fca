// ReservingDispatcher: Bullet's collision dispatcher with capacity reserved for kPairCapacity
// contact manifolds from the start; ReservePairCache gives the broadphase's pair cache the same.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Capacity for this many broadphase pairs and contact manifolds from the start: Bullet grows its
// lists only when one is full, and a horde reaching new highs of contacts would otherwise
// allocate in the middle of play.
constexpr int kPairCapacity = 1024;

// Bullet's dispatcher with capacity for kPairCapacity manifolds.
struct ReservingDispatcher : btCollisionDispatcher {
    explicit ReservingDispatcher(btCollisionConfiguration* configuration);
};

// The pair cache keeps the capacity of its largest number of pairs: adding as many pairs of
// stand-in proxies and taking them out again gives it that capacity at once.
void ReservePairCache(btOverlappingPairCache& cache);

}  // namespace engine
