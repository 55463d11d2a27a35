/*
 * Fixes the generator's exact output for a known seed and checks that its ranges are even and keep
 * to their bounds.
 */
#include "engine/core/Random.h"

#include <gmock/gmock.h>

#include <climits>

namespace quorvel {
namespace {

TEST(RandomGenerator, GivesTheSameNumbersOnEveryMachine)
{
    EXPECT_EQ(RandomGenerator(0).Next(), 0xE220A8397B1DCDAF);
}

TEST(RandomGenerator, CoversARangeEvenlyAndStaysInside)
{
    RandomGenerator random(1);
    std::array<int, 3> counts{};
    for (int draw = 0; draw < 3000; ++draw) {
        // The upper bound is excluded, so the draws -1, 0 and 1 become indexes 0 to 2, and at()
        // throws on a stray one.
        ++counts.at(random.Range(-1, 2) + 1);
        EXPECT_LE(std::abs(random.Range(-2.f, 2.f)), 2);
        // The width of this range doesn't fit an int, so the arithmetic must be done in a wider or
        // unsigned type.
        EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    }
    EXPECT_THAT(counts, testing::Each(testing::AllOf(testing::Gt(900), testing::Lt(1100))));
    EXPECT_EQ(random.Range(5, 5), 5);
}

} // namespace
} // namespace quorvel
