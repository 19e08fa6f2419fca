// Counts heap allocations by replacing the global operator new (include in exactly one
// translation unit of a benchmark program).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>
#include <cstdio>
#include <execinfo.h>
#include <LinearMath/btAlignedAllocator.h>

namespace bench {
inline std::atomic<long long> g_allocations{0};
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
inline bool g_trace = false;
inline long long g_bt = 0;
inline void Trace(char tag) {
    static thread_local bool in = false;
    if (!g_trace || in) return;
    in = true;
    void* f[14];
    int n = backtrace(f, 14);
    std::fprintf(stderr, "TRACE %c", tag);
    for (int i = 1; i < n; ++i) std::fprintf(stderr, " %p", f[i]);
    std::fprintf(stderr, "\n");
    in = false;
}
inline void* BtAlloc(std::size_t size) {
    if (g_trace) { ++g_bt; Trace('B'); }
    return std::malloc(size ? size : 1);
}
inline void BtFree(void* p) { std::free(p); }
inline const bool g_btInstalled = (btAlignedAllocSetCustom(BtAlloc, BtFree), true);
}  // namespace bench

void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    bench::Trace('N');
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
