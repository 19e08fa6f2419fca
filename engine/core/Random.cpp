#include "engine/core/Random.h"

namespace engine {

// SplitMix64 to spread the seed, then xorshift64* for the stream.
void RandomGenerator::Seed(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    _state = z ^ (z >> 31);
    if (_state == 0) _state = 0x9E3779B97F4A7C15ull;
}

uint32_t RandomGenerator::NextU32() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return uint32_t((_state * 0x2545F4914F6CDD1Dull) >> 32);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias toward low values.
    return int(int64_t(minInclusive) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    // 24 bits: every value of the unit step is exactly representable, both ends reachable.
    float unit = float(NextU32() >> 8) / float((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator;
    return generator;
}

RandomGenerator& Random::ShakeGenerator() {
    static RandomGenerator generator(RandomGenerator::kDefaultSeed ^ kShakeSeedMix);
    return generator;
}

}  // namespace engine
