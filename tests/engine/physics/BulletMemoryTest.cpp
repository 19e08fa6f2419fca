// The physics library's memory: blocks handed back are kept by size and handed out again, so
// bodies leaving and joining the world in play stop taking memory from the heap.
#include <cstdint>
#include <cstring>

#include <LinearMath/btAlignedAllocator.h>

#include "PhysicsFixture.h"
#include "engine/physics/BulletMemory.h"

namespace physics_test {
namespace {

using BulletMemory::counts;

TEST(BulletMemoryTest, ABlockGivenBackServesTheNextRequestOfItsSizeAligned) {
    ASSERT_TRUE(BulletMemory::Installed());
    for (int alignment : {4, 16, 64}) {
        for (int size : {1, 24, 200, 5000, 1 << 20}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", alignment " << alignment);
            void* first = btAlignedAlloc(size, alignment);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % alignment, 0u);
            std::memset(first, 0xab, size);  // the whole request is usable
            btAlignedFree(first);
            const auto before = counts();
            void* again = btAlignedAlloc(size, alignment);
            EXPECT_EQ(again, first);
            EXPECT_EQ(counts().fromHeap, before.fromHeap);
            EXPECT_EQ(counts().reused, before.reused + 1);
            btAlignedFree(again);
        }
    }
}

TEST(BulletMemoryTest, ARequestBeyondTheLargestClassGoesToTheHeapAndBack) {
    constexpr int kHuge = 40 << 20;
    void* huge = btAlignedAlloc(kHuge, 16);
    ASSERT_NE(huge, nullptr);
    std::memset(huge, 1, kHuge);
    btAlignedFree(huge);
    const auto before = counts();
    btAlignedFree(btAlignedAlloc(kHuge, 16));
    EXPECT_EQ(counts().fromHeap, before.fromHeap + 1) << "not kept: one trip to the heap each";
}

TEST(BulletMemoryTest, AReserveServesAlignedRequestsOfItsSizeUntilItIsDropped) {
    // Just below a class with the header, above it with Bullet's padding for alignment (a
    // reserve that forgot the padding would keep blocks one class too small); no other test
    // uses that class.
    constexpr int kSize = (4 << 20) - 24;
    const auto start = counts();
    BulletMemory::Reserve(kSize, 16, 2);
    EXPECT_EQ(counts().fromHeap, start.fromHeap + 2) << "made when reserved";
    void* a = btAlignedAlloc(kSize, 16);
    void* b = btAlignedAlloc(kSize, 16);
    EXPECT_EQ(counts().fromHeap, start.fromHeap + 2) << "served from the reserve";
    EXPECT_EQ(counts().reused, start.reused + 2);
    // Dropped while both are in use: they go back to the heap as they are freed.
    BulletMemory::Reserve(kSize, 16, -2);
    btAlignedFree(a);
    btAlignedFree(b);
    auto before = counts();
    void* c = btAlignedAlloc(kSize, 16);
    EXPECT_EQ(counts().fromHeap, before.fromHeap + 1) << "none kept after the drop";
    btAlignedFree(c);  // kept: no reserve owes it
    // Dropped while free: given back at once.
    BulletMemory::Reserve(kSize, 16, -1);
    before = counts();
    btAlignedFree(btAlignedAlloc(kSize, 16));
    EXPECT_EQ(counts().fromHeap, before.fromHeap + 1);
}

using BulletMemoryWorldTest = PhysicsTest;

TEST_F(BulletMemoryWorldTest, BodiesLeavingAndJoiningTheWorldAgainTakeNothingFromTheHeap) {
    // A pooled mob: a dynamic or crowd capsule with a detection sphere, switched off at its
    // death and on again at its next hand-out, as the game's pools do.
    GameObject* ground = Object("Ground", {0, -0.5f, 0});
    Box(ground, {50, 1, 50});
    std::vector<GameObject*> mobs;
    for (int i = 0; i < 20; ++i) {
        GameObject* mob = Object("Mob", {float(i % 5) * 2.0f, 1.0f, float(i / 5) * 2.0f});
        Body(mob)->SetCrowd(i % 2 == 0);
        auto* capsule = mob->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        Sphere(Object("Detector", {0, 0, 0}, mob->transform()), 6.0f, true);
        mobs.push_back(mob);
    }
    auto cycle = [&] {
        for (GameObject* mob : mobs) mob->SetActive(false);
        Step(2);
        for (GameObject* mob : mobs) mob->SetActive(true);
        Step(2);
    };
    for (int i = 0; i < 4; ++i) cycle();  // the first rounds still grow the lists to their peak
    const auto before = counts();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(counts().fromHeap, before.fromHeap);
    EXPECT_GT(counts().reused, before.reused) << "the bodies did leave and join again";
}

}  // namespace
}  // namespace physics_test
