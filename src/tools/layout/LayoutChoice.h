#pragma once

#include "engine/core/Random.h"

#include <vector>

namespace quorvel {

/// How the layout grown from one seed turned out. The extents include the leftover rows.
struct ConditionCheckBestWay {
    /// The seed word.
    int indexCheck = 0;
    /// Cells that two words share.
    int totalCrossedWord = 0;
    /// Words placed, not counting the leftover rows.
    int totalWordFound = 0;
    /// Rows.
    int widthBoxGenerated = 0;
    /// Columns.
    int heighBoxGenerated = 0;
    bool isVertical = false;

    bool operator==(const ConditionCheckBestWay&) const = default;
};

using LayoutCandidates = std::vector<ConditionCheckBestWay>;

/// Those that placed the most words, in their order.
LayoutCandidates WithMostWords(LayoutCandidates candidates);

/// Most words, then near-square, smallest, widest, most crossings. `random` is drawn from only for a tie after all
/// of those. Throws when there is no candidate.
ConditionCheckBestWay ChooseLayout(LayoutCandidates candidates, RandomGenerator& random);

} // namespace quorvel
