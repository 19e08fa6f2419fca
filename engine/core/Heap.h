// Heap: where the program's blocks come from (mimalloc on large pages, engine/core/Heap.cpp).
#pragma once

namespace engine {

// While one lives, this thread's allocations come from pages of their own, kept for the
// objects a frame walks: a template copy's root, with its body and behaviours. A pool's
// thousands of mobs then lie side by side there, rather than each among its own dozen drawn
// parts and labels, and the passes over them (the physics sync, the update walk) touch
// fewer pages and lines. Nothing changes for how blocks are freed. Without mimalloc (the
// sanitizer builds) it does nothing.
class HotHeapScope {
public:
    // Inactive (`hot` false): allocations stay where they were going.
    explicit HotHeapScope(bool hot = true);
    ~HotHeapScope();
    HotHeapScope(const HotHeapScope&) = delete;
    HotHeapScope& operator=(const HotHeapScope&) = delete;

private:
    // The heap this thread used before (null: inactive); unused without mimalloc.
    [[maybe_unused]] void* _previous = nullptr;
};

}  // namespace engine
