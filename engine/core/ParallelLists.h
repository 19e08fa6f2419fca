// Helpers shared by the engine's walk-safe lists (OrderedComponentList, UpdateList), which keep
// their entries and the entries' sort keys in two vectors side by side.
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

// Room for `count` entries (twice that when it grows), so that listing them never allocates.
template <class T, class Key>
void KeepRoom(std::size_t count, std::vector<T*>& items, std::vector<Key>& keys) {
    if (count <= items.capacity()) return;
    items.reserve(2 * count);
    keys.reserve(2 * count);
}

}  // namespace engine
