// A recycling allocator for small, short-lived blocks of a few sizes (coroutine frames):
// freed blocks go to a free list of their size class and are handed out again, so a steady
// state of starting and ending routines allocates nothing from the heap. New blocks come
// from a static arena of 256 KiB first, so a fight reaching a new peak of routines does not
// allocate either.
#pragma once

#include <cstddef>

namespace engine {

void* RecyclingAllocate(std::size_t size);
void RecyclingFree(void* p, std::size_t size) noexcept;

}  // namespace engine
