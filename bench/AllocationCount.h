// The heap allocation count that AllocationCounter.h keeps (its replaced operator new), for
// translation units that count other allocators into it too, and the bytes its blocks hold.
#pragma once

#include <atomic>

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline std::atomic<long long> g_liveBytes{0};  // held by blocks from operator new
inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
inline long long LiveBytes() {
    return g_liveBytes.load(std::memory_order_relaxed);
}
}  // namespace bench
