#include "engine/physics/BulletMemory.h"

#include <cstdint>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::BulletMemory {

namespace {

// Size classes 32 B, 64 B, ... 16 MiB; a larger request goes straight to the heap and back.
constexpr int kClasses = 20;
constexpr std::size_t kSmallest = 32;
// Each block starts with its class, padded so that what follows keeps operator new's
// alignment (Bullet aligns its objects itself inside the block it is given).
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::uint32_t kLarge = kClasses;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex
        lock;  // Bullet is used from one thread, but tests and tools may make worlds anywhere
    FreeBlock* free[kClasses] = {};
    // Blocks to give back to the heap when they are freed (reserves dropped while in use).
    std::size_t owed[kClasses] = {};
    Counts counts;
};

// Never destroyed: Bullet objects owned by other statics may be freed after this file's
// statics would have been.
Pools& pools() {
    alignas(Pools) static unsigned char storage[sizeof(Pools)];
    static Pools* p = new (storage) Pools;
    return *p;
}

// The class of the block that serves a request of `size` bytes (kClasses: none, too large).
std::uint32_t ClassOf(std::size_t size) {
    const std::size_t bytes = size + kHeader;
    std::uint32_t k = 0;
    for (std::size_t block = kSmallest; block < bytes && k < kClasses; block <<= 1) ++k;
    return k;
}

void* Allocate(std::size_t size) {
    const std::size_t bytes = size + kHeader;
    const std::uint32_t k = ClassOf(size);
    unsigned char* block = nullptr;
    Pools& p = pools();
    {
        std::lock_guard<std::mutex> hold(p.lock);
        if (k < kClasses && p.free[k]) {
            block = reinterpret_cast<unsigned char*>(p.free[k]);
            p.free[k] = p.free[k]->next;
            ++p.counts.reused;
        } else {
            ++p.counts.fromHeap;
        }
    }
    if (!block)
        block = static_cast<unsigned char*>(::operator new(k < kClasses ? kSmallest << k : bytes));
    *reinterpret_cast<std::uint32_t*>(block) = k < kClasses ? k : kLarge;
    return block + kHeader;
}

void Free(void* memory) {
    if (!memory) return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    const std::uint32_t k = *reinterpret_cast<std::uint32_t*>(block);
    if (k == kLarge) {
        ::operator delete(block);
        return;
    }
    Pools& p = pools();
    {
        std::lock_guard<std::mutex> hold(p.lock);
        if (p.owed[k] == 0) {
            auto* f = reinterpret_cast<FreeBlock*>(block);
            f->next = p.free[k];
            p.free[k] = f;
            return;
        }
        --p.owed[k];
    }
    ::operator delete(block);
}

const bool g_installed = (pools(), btAlignedAllocSetCustom(Allocate, Free), true);

}  // namespace

void Reserve(std::size_t size, std::size_t alignment, int count) {
    // btAlignedAlloc asks the allocator for space to align the block and keep its start.
    const std::uint32_t k = ClassOf(size + sizeof(void*) + (alignment - 1));
    if (k >= kClasses || count == 0) return;
    Pools& p = pools();
    for (; count > 0; --count) {
        {
            std::lock_guard<std::mutex> hold(p.lock);
            if (p.owed[k] > 0) {  // a block still in use stays kept after all
                --p.owed[k];
                continue;
            }
            ++p.counts.fromHeap;
        }
        auto* f = static_cast<FreeBlock*>(::operator new(kSmallest << k));
        std::lock_guard<std::mutex> hold(p.lock);
        f->next = p.free[k];
        p.free[k] = f;
    }
    for (; count < 0; ++count) {
        FreeBlock* f = nullptr;
        {
            std::lock_guard<std::mutex> hold(p.lock);
            if (!p.free[k]) {
                ++p.owed[k];
                continue;
            }
            f = p.free[k];
            p.free[k] = f->next;
        }
        ::operator delete(f);
    }
}

bool Installed() {
    return g_installed;
}

Counts counts() {
    Pools& p = pools();
    std::lock_guard<std::mutex> hold(p.lock);
    return p.counts;
}

}  // namespace engine::BulletMemory
