#pragma once

#include <cstdint>
#include <ranges>
#include <utility>

namespace quorvel {

/// Gives the same numbers for the same seed on every machine, which the standard distributions do not promise.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : state(seed) {}

    std::uint64_t Next();
    /// From `min` up to, not including, `max`; `min` when there is nothing between them.
    int Range(int min, int max);
    /// Both bounds included.
    float Range(float min, float max);

    template <std::ranges::random_access_range Items>
    void Shuffle(Items&& items)
    {
        for (auto last = static_cast<int>(std::ranges::size(items)) - 1; last > 0; --last)
            std::ranges::iter_swap(std::ranges::begin(items) + last, std::ranges::begin(items) + Range(0, last + 1));
    }

private:
    std::uint64_t state;
};

/// The run's generator, seeded by the engine: `Random().Range(0, 3)`. It is the rules' alone (the wheel's shuffles,
/// the butterflies' words, the boosters' picks), so that a seeded run deals the same game whatever shows on screen.
RandomGenerator& Random();

/// The stream of what only shows or sounds: particles, shakes, scattered coins, a sound's variant. It follows from the
/// same seed, and drawing from it moves the rules' stream not at all.
RandomGenerator& EffectsRandom();

} // namespace quorvel
