// The heap allocation count that AllocationCounter.h keeps (its replaced operator new), for
// translation units that count other allocators into it too.
#pragma once

#include <atomic>

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace bench
