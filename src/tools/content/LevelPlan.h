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
    /// Of three letters, on a wheel of five or more.
    int mostShortWords = 1;
    bool hasChallengeWord = false;
    bool needsBonusWord = false;
    /// Only the commonest words will do.
    bool isForBeginners = false;
    /// What a word of SCOWL's size 10 costs more than its size says, so that later levels reach for the less common
    /// of the everyday words.
    int commonestWordCost = 0;
};

/// The difficulty curve of the classic path, for level 2 and on.
LevelPlan PlanClassicLevel(int number, RandomGenerator& random);
LevelPlan PlanDailyPuzzle(int number, RandomGenerator& random);

/// Every twelfth level from 300 on has no three-letter answers, and says so when the player tries one.
bool IsPlannedWithoutShortWords(int number);

} // namespace quorvel
