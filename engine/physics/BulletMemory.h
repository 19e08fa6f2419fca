// BulletMemory: where the physics library's memory comes from. Bullet asks for all of its
// memory through btAlignedAlloc (bodies, shapes, broadphase proxies, tree nodes, manifolds,
// the arrays of pairs and contacts). Here those requests are served from free lists, one per
// power-of-two size class, that keep every block handed back: a pooled mob leaving the world
// at its death and joining it again at its next hand-out takes the blocks the last one gave
// back, so a steady frame of play takes nothing from the heap for physics. New blocks come
// from operator new, so allocation counters see every real trip to the heap; blocks are kept
// for the life of the program (the physics library's peak stays reserved).
//
// The allocator is handed to Bullet before main runs, before any Bullet object exists, so
// every block is freed by the allocator that made it.
#pragma once

#include <cstddef>

namespace engine::BulletMemory {

// True once Bullet takes its memory from here (the physics world calls it, which keeps
// this file linked into every program that has a physics world).
bool Installed();

struct Counts {
    std::size_t fromHeap = 0;  // blocks taken from the heap
    std::size_t reused = 0;    // requests served from a kept block
};
Counts counts();

}  // namespace engine::BulletMemory
