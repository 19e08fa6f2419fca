// Random: seedable generators with the draws the game uses.
//
// `Random` is the game's one generator (pick-up rolls, card draws): a seed and an input
// recording replay a run exactly. Shakes, which offset what is drawn, take their draws from
// `Random::ShakeGenerator()`, seeded with the game's generator by InitState: a run's shakes
// repeat with its seed, and how many a run makes (one per hit) never moves its card draws.
// Effects that only change pictures (particle emission) draw from their own RandomGenerator,
// so drawing or not never changes what happens in a run.
// The arithmetic is our own (not <random>'s distributions), so draws are the same everywhere.
// Every new Runtime starts both streams from kDefaultSeed, as a fresh program does, so a run
// never goes on from the draws of an earlier run in the same process (tests, tools); a program
// that is given a seed calls InitState after making its Runtime.
#pragma once

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    static constexpr uint64_t kDefaultSeed = 0x5EED;
    explicit RandomGenerator(uint64_t seed = kDefaultSeed) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    // An integer in [min, max); min when max <= min.
    int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float value() { return Range(0.0f, 1.0f); }

private:
    uint64_t _state = 0;
};

class Random {
public:
    static void InitState(uint64_t seed = RandomGenerator::kDefaultSeed) {
        Generator().Seed(seed);
        ShakeGenerator().Seed(seed ^ kShakeSeedMix);
    }
    static int Range(int minInclusive, int maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static float value() { return Generator().value(); }
    static RandomGenerator& Generator();
    static RandomGenerator& ShakeGenerator();

private:
    static constexpr uint64_t kShakeSeedMix = 0x5A4BE5A4BE5A4BEull;  // a stream apart
};

}  // namespace engine
