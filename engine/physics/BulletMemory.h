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

// Keeps `count` more blocks ready (negative: fewer) for Bullet's requests of `size` bytes
// aligned to `alignment` (its btAlignedAlloc(size, alignment)). The physics world calls it as
// pooled bodies and colliders are made, for the broadphase proxy and tree nodes each of them
// takes when it joins the world: they are on hand when it first joins in play, however many
// are in the world at once. Fewer gives blocks back to the heap (those still in use as they
// come back), so reloading a level keeps the count where it was.
void Reserve(std::size_t size, std::size_t alignment, int count);

struct Counts {
    std::size_t fromHeap = 0;  // blocks taken from the heap
    std::size_t reused = 0;    // requests served from a kept block
};
Counts counts();

}  // namespace engine::BulletMemory
