// Bullet allocates through its own allocator (btAlignedAlloc), not operator new: counted here
// too, so that the horde's allocations per frame include the physics library's.
#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "../AllocationCount.h"

namespace {

void* CountedAlloc(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

void CountedFree(void* p) {
    std::free(p);
}

// Set before main, so that every Bullet object is made and freed by the same allocator.
const bool g_installed = (btAlignedAllocSetCustom(CountedAlloc, CountedFree), true);

}  // namespace
