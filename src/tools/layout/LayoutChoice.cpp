/*
 * Narrows a list of candidate layouts through a chain of costs. Each pass keeps only the ties for
 * the lowest cost, so an earlier criterion outranks the later ones.
 */
#include "tools/layout/LayoutChoice.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace quorvel {

namespace {

/// Boards whose sides differ by no more than this are all square enough.
constexpr int SquareTolerance = 3;

void KeepLowest(LayoutCandidates& candidates, int (*cost)(const ConditionCheckBestWay&))
{
    int lowest = std::numeric_limits<int>::max();
    for (const auto& way : candidates)
        lowest = std::min(lowest, cost(way));
    std::erase_if(candidates, [&](const auto& way) { return cost(way) > lowest; });
}

} // namespace

LayoutCandidates WithMostWords(LayoutCandidates candidates)
{
    // Negated, so that the highest count has the lowest cost.
    KeepLowest(candidates, [](const auto& way) { return -way.totalWordFound; });
    return candidates;
}

ConditionCheckBestWay ChooseLayout(LayoutCandidates candidates, RandomGenerator& random)
{
    if (candidates.empty())
        throw std::invalid_argument("There is no layout to choose from.");

    auto kept = WithMostWords(std::move(candidates));
    // Differences up to 3 all cost 3: 8 by 10 and 9 by 9 tie here, and the next pass prefers the
    // area 80 to 81.
    KeepLowest(kept, [](const auto& way) {
        return std::max(std::abs(way.widthBoxGenerated - way.heighBoxGenerated), SquareTolerance);
    });
    KeepLowest(kept, [](const auto& way) { return way.widthBoxGenerated * way.heighBoxGenerated; });
    KeepLowest(kept, [](const auto& way) { return -way.heighBoxGenerated; });
    KeepLowest(kept, [](const auto& way) { return -way.totalCrossedWord; });
    return kept.size() == 1 ? kept.front() : kept[random.Range(0, static_cast<int>(kept.size()))];
}

} // namespace quorvel
