#include "engine/core/Random.h"

#include "engine/core/PerRun.h"

#include <cmath>

namespace quorvel {

// SplitMix64: every seed is a good one, zero included.
std::uint64_t RandomGenerator::Next()
{
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int RandomGenerator::Range(int min, int max)
{
    if (max <= min)
        return min;
    // With 64 random bits and a span of at most 32, the remainder's bias is far too small to see.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float RandomGenerator::Range(float min, float max)
{
    constexpr int Bits = 24;
    const float fraction = static_cast<float>(Next() >> (64 - Bits)) / ((1 << Bits) - 1);
    return std::lerp(min, max, fraction);
}

RandomGenerator& Random()
{
    return PerRun<RandomGenerator>();
}

RandomGenerator& EffectsRandom()
{
    struct Effects {
        RandomGenerator stream;
    };
    return PerRun<Effects>().stream;
}

} // namespace quorvel
