// The program's heap: mimalloc (linked in place of the C library's malloc in every program but
// the sanitizer builds) on 2 MiB pages.
//
// A horde spreads its objects wide: a game mob is some forty objects and components in
// separate blocks, and the pools hold several thousand mobs, so the live ones lie across tens
// of megabytes. On 4 KiB pages every pass over them (the physics step, the animators, the
// draw) misses the TLB at each mob; on 2 MiB pages those megabytes take a few dozen entries.
// mimalloc also keeps blocks of one size together in their own pages, so objects of a kind
// made one after another lie side by side.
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
#endif
