// Counts heap allocations, and the bytes their blocks hold, by replacing the global operator new
// and delete (include in exactly one translation unit of a benchmark program).
#pragma once

#include <malloc.h>

#include <cstdlib>
#include <new>

#include "AllocationCount.h"

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        bench::g_liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)),
                                     std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
namespace bench {
inline void CountedFree(void* p) noexcept {
    if (p)
        g_liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)),
                              std::memory_order_relaxed);
    std::free(p);
}
}  // namespace bench

void operator delete(void* p) noexcept {
    bench::CountedFree(p);
}
void operator delete[](void* p) noexcept {
    bench::CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    bench::CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    bench::CountedFree(p);
}
