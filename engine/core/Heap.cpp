// The program's heap: mimalloc (linked in place of the C library's malloc in every program but
// the sanitizer builds) on 2 MiB pages.
//
// A horde spreads its objects wide: a game mob is some forty objects and components in
// separate blocks, and the pools hold several thousand mobs, so the live ones lie across tens
// of megabytes. On 4 KiB pages every pass over them (the physics step, the animators, the
// draw) misses the TLB at each mob; on 2 MiB pages those megabytes take a few dozen entries.
// mimalloc also keeps blocks of one size together in their own pages, so objects of a kind
// made one after another lie side by side. Side by side with every other block of their size,
// though: a mob's root object would lie among the dozen parts of its model, so the roots of
// template copies and their components come from a heap of their own (HotHeapScope, Heap.h).
#include "engine/core/Heap.h"

#ifdef STORMLANE_MIMALLOC
#include <mimalloc.h>

namespace {

// Before the other static initialisers: everything the program makes after this comes from
// large pages (the few blocks the C and C++ runtimes took before it stay where they are).
// The kernel backs them with huge pages where it can (transparent huge pages in "madvise"
// or "always" mode) and with ordinary ones otherwise.
__attribute__((constructor(101))) void UseLargePages() {
    mi_option_set(mi_option_large_os_pages, 1);
}

}  // namespace

namespace engine {

HotHeapScope::HotHeapScope(bool hot) {
    if (!hot) return;
    // A heap of the thread's own: mimalloc heaps belong to the thread that made them.
    thread_local mi_heap_t* const heap = mi_heap_new();
    _previous = mi_heap_set_default(heap);
}

HotHeapScope::~HotHeapScope() {
    if (_previous) mi_heap_set_default(static_cast<mi_heap_t*>(_previous));
}

}  // namespace engine
#else
namespace engine {

HotHeapScope::HotHeapScope(bool) {}
HotHeapScope::~HotHeapScope() = default;

}  // namespace engine
#endif
