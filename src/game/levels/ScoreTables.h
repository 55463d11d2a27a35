#pragma once

#include "engine/data/Record.h"

#include <vector>

// Both tables are read by position: entry n is the one for n words.

namespace quorvel {

struct BrillianceData {
    int NumberWord = 0;
    int WordValue = 0;
    int AnswerPoint = 0;
};
QUORVEL_RECORD(BrillianceData, NumberWord, WordValue, AnswerPoint)

/// The brilliance for finishing a level of n words.
struct BrillianceJsonConfig {
    std::vector<BrillianceData> Data;
};
QUORVEL_RECORD(BrillianceJsonConfig, Data)

struct StreakData {
    int NumberWord = 0;
    int StreakPoint = 0;
};
QUORVEL_RECORD(StreakData, NumberWord, StreakPoint)

/// The brilliance for n correct words in a row.
struct StreakJsonConfig {
    std::vector<StreakData> Data;
};
QUORVEL_RECORD(StreakJsonConfig, Data)

} // namespace quorvel
