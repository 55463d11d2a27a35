#pragma once

#include <vector>

namespace quorvel {

class LevelReader;

/// Lengthens the last run, which is the one still going.
void AddCorrectWinStreak(std::vector<int>& runs, int words);
/// Ends the last run. One of less than two words is dropped.
void ResetCorrectStreak(std::vector<int>& runs);

int BrillianceScore(const LevelReader& tables, int words, int bonusWords, const std::vector<int>& runs);

} // namespace quorvel
