/*
 * Keeps a list of answer streaks whose last entry is still growing, and adds up a level's score
 * from it.
 */
#include "game/play/rules/Scores.h"

#include "game/levels/LevelReader.h"

namespace quorvel {

void AddCorrectWinStreak(std::vector<int>& runs, int words)
{
    if (runs.empty())
        runs.push_back(words);
    else
        runs.back() += words;
}

void ResetCorrectStreak(std::vector<int>& runs)
{
    if (runs.empty())
        return;
    // {3, 2} becomes {3, 2, 0}, while {3, 1} becomes {3, 0}: the short run's place is reused.
    if (runs.back() < 2)
        runs.back() = 0;
    else
        runs.push_back(0);
}

int BrillianceScore(const LevelReader& tables, int words, int bonusWords, const std::vector<int>& runs)
{
    constexpr int PointsPerBonusWord = 5;
    int score = tables.GetAnswerPoint(words) + PointsPerBonusWord * bonusWords;
    for (const int run : runs)
        score += tables.GetStreakPoint(run);
    return score;
}

} // namespace quorvel
