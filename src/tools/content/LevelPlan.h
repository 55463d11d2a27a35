#pragma once

#include "engine/core/Random.h"

namespace quorvel {

/// What a level should be like, before it has any words.
struct LevelPlan {
    int number = 0;
    int placeInChapter = 0;
    int wheelLetters = 3;
    int words = 2;
    /// What it may come down to when no wheel has that many.
    int fewestWords = 2;
    int shortestWord = 3;
    bool hasChallengeWord = false;
    bool needsBonusWord = false;
    /// Only the commonest words will do.
    bool isForBeginners = false;
};

/// The difficulty curve of the classic path, for level 2 and on.
LevelPlan PlanClassicLevel(int number, RandomGenerator& random);
LevelPlan PlanDailyPuzzle(int number, RandomGenerator& random);

} // namespace quorvel
