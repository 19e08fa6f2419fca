/*
 * Room for the manifolds is reserved directly, while the pair cache is filled and emptied through
 * its own calls.
 */
#include "engine/physics/ReservingDispatcher.h"

#include <cstddef>
#include <vector>

namespace engine {

ReservingDispatcher::ReservingDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    m_manifoldsPtr.reserve(kPairCapacity);
}

void ReservePairCache(btOverlappingPairCache& cache) {
    std::vector<btBroadphaseProxy> proxies(kPairCapacity + 1);
    // Pairs are told apart by their proxies' ids, so each needs its own; proxy 0 with the 1024
    // others makes 1024 pairs.
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        proxies[i].m_uniqueId = int(i) + 1;
        proxies[i].m_collisionFilterGroup = proxies[i].m_collisionFilterMask = -1;
    }
    for (std::size_t i = 1; i < proxies.size(); ++i)
        cache.addOverlappingPair(&proxies[0], &proxies[i]);
    for (std::size_t i = 1; i < proxies.size(); ++i)
        cache.removeOverlappingPair(&proxies[0], &proxies[i], nullptr);
}

}  // namespace engine
