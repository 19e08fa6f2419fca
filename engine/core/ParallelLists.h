// ParallelLists: the two helpers shared by the engine's walk-safe lists (OrderedComponentList,
// UpdateList). Each of those keeps two vectors of one length side by side, "parallel lists":
// `items[i]` is an entry (a component pointer) and `keys[i]` its sort key (its order), so that a
// walk reads only the entries and a search for an insertion place only the keys. An entry that
// leaves during a walk becomes a hole (a null item) instead of moving the others; DropHoles
// closes the holes later, moving each key with its entry, and ReserveParallel gives both
// vectors the same capacity.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Entries that leave are left as nulls, so that places stay put (for a walk going on, and for
// an entry coming back to its place); later the nulls go, together with their keys.
template <class T, class Key>
void DropHoles(std::vector<T*>& items, std::vector<Key>& keys) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]) {
            items[kept] = items[i];
            keys[kept] = keys[i];
            ++kept;
        }
    items.resize(kept);
    keys.resize(kept);
}

// Reserves capacity for `count` entries in both lists (twice that when it grows), so that listing
// them never allocates.
template <class T, class Key>
void ReserveParallel(std::size_t count, std::vector<T*>& items, std::vector<Key>& keys) {
    if (count <= items.capacity()) return;
    items.reserve(2 * count);
    keys.reserve(2 * count);
}

}  // namespace engine
