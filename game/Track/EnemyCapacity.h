// EnemyCapacity: how many colliders on the "Enemy" layer the scene's mob pools hold (PoolManager
// counts them when it makes its mobs). No list of enemies in reach (a blast's hits, a
// launcher's range list, a bolt's candidates) ever holds more, so such lists reserve that capacity
// when their copy is made, and again when the pools are made after them (Grew): a horde
// crowding into a launcher's range allocates nothing in play.
#pragma once

#include <cstddef>

#include "engine/core/Event.h"

struct EnemyCapacity {
    static inline std::size_t colliders = 0;
    static inline engine::Event<std::size_t> Grew;

    static void Set(std::size_t enemyColliders) {
        colliders = enemyColliders;
        Grew.Raise(enemyColliders);
    }
};
