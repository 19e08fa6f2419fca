// RoomyDispatcher: Bullet's collision dispatcher with room for kRoomForPairs contact manifolds
// from the start; MakeRoomForPairs gives the broadphase's pair cache the same room.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Room for this many broadphase pairs and contact manifolds from the start: Bullet grows its
// lists only when one is full, and a horde reaching new highs of contacts would otherwise
// allocate in the middle of play.
constexpr int kRoomForPairs = 1024;

// Bullet's dispatcher with room for kRoomForPairs manifolds.
struct RoomyDispatcher : btCollisionDispatcher {
    explicit RoomyDispatcher(btCollisionConfiguration* configuration);
};

// The pair cache keeps the room of its largest number of pairs: adding as many pairs of
// stand-in proxies and taking them out again gives it that room at once.
void MakeRoomForPairs(btOverlappingPairCache& cache);

}  // namespace engine
