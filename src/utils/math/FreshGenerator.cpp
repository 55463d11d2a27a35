/*
 * Gives each call a generator seeded with the next number of a per-run sequence.
 */
#include "utils/math/FreshGenerator.h"

#include "engine/core/PerRun.h"

namespace quorvel::CustomUtils {
namespace {

struct SeedSource {
    // Next() advances a copy, so Random() itself stays where it was.
    RandomGenerator Seeds{RandomGenerator(Random()).Next()};
};

} // namespace

RandomGenerator FreshGenerator()
{
    return RandomGenerator(PerRun<SeedSource>().Seeds.Next());
}

} // namespace quorvel::CustomUtils
