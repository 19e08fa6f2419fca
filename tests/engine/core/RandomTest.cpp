// The game's generators at the start of a run: every new Runtime starts them from the default
// seed, as a fresh program does, whatever an earlier run in the process drew or seeded.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

using namespace engine;

TEST(Random, ANewRuntimeStartsBothStreamsAfreshWhateverRanBefore) {
    uint32_t game = 0, shake = 0;
    {
        Runtime rt;
        game = Random::Generator().NextU32();
        shake = Random::ShakeGenerator().NextU32();
    }
    {
        Runtime earlier;
        Random::InitState(99);
        for (int i = 0; i < 1000; ++i) Random::Range(0, 10);
        for (int i = 0; i < 7; ++i) Random::ShakeGenerator().NextU32();
    }
    Runtime rt;
    EXPECT_EQ(Random::Generator().NextU32(), game);
    EXPECT_EQ(Random::ShakeGenerator().NextU32(), shake);
    // The default is a seed like any other: a program given it draws the same.
    Random::InitState(RandomGenerator::kDefaultSeed);
    EXPECT_EQ(Random::Generator().NextU32(), game);
}
