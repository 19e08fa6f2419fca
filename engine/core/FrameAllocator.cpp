#include "engine/core/FrameAllocator.h"

#include <cstddef>
#include <new>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every block goes to the heap, so a use after free is caught.
void* RecyclingAllocate(std::size_t size) {
    return ::operator new(size);
}
void RecyclingFree(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB are recycled

struct FreeBlock {
    FreeBlock* next;
};

// Main thread only, like everything that runs routines.
FreeBlock* g_freeLists[kClasses] = {};

// New blocks are cut from this static arena while it lasts, so even the first routines of a
// kind (a fight's peak of them) take nothing from the heap. Blocks are never given back:
// they go to their free list and serve the next routine of their size.
constexpr std::size_t kArenaBytes = 256 * 1024;
alignas(std::max_align_t) unsigned char g_arena[kArenaBytes];
std::size_t g_arenaUsed = 0;

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* RecyclingAllocate(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = g_freeLists[c]) {
        g_freeLists[c] = b->next;
        return b;
    }
    const std::size_t bytes = (c + 1) * kGranule;
    if (g_arenaUsed + bytes <= kArenaBytes) {
        void* p = g_arena + g_arenaUsed;
        g_arenaUsed += bytes;
        return p;
    }
    return ::operator new(bytes);
}

void RecyclingFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = g_freeLists[c];
    g_freeLists[c] = b;
}
#endif

}  // namespace engine
