// Ordering candidates nearest first, stably: entries at equal distance keep the order they came
// in (the order of entry into a range, or the order a physics query returned them). The sort
// works in place on the caller's kept buffer, so it allocates nothing (std::stable_sort may
// ask for a temporary buffer); the lists are a few dozen entries at most.
#pragma once

#include <algorithm>
#include <vector>

template <class T>
struct ByDistance {
    float distance = 0.0f;
    T item{};
};

template <class T>
void SortNearestFirst(std::vector<ByDistance<T>>& entries) {
    const auto nearer = [](const ByDistance<T>& a, const ByDistance<T>& b) {
        return a.distance < b.distance;
    };
    for (auto it = entries.begin(); it != entries.end(); ++it)
        std::rotate(std::upper_bound(entries.begin(), it, *it, nearer), it, it + 1);
}
