#pragma once

#include "game/ports/Port.h"

#include <string>

namespace quorvel {

enum class MissionType { None, Var_A_Consecutive, Var_B_Overlapping };
enum class WordType { Answers, BonusWord };

/// The daily quests.
struct QuestPort {
    virtual ~QuestPort() = default;

    virtual MissionType CurrentMissionType() const { return MissionType::None; }
    virtual bool IsMissionRunning() const { return false; }
    virtual bool IsQuestAnswerRowOrCol() const { return false; }

    virtual void FoundWords(const std::string& word, WordType type) {}
    virtual void FoundWordsInRows() {}
    virtual void FoundWordsInCol() {}
    virtual void WordContainsAllLeters() {}
    virtual void FoundDailyPuzzleWord() {}
    virtual void FoundButterflyDailyPuzzle() {}
    virtual void UserBooster(int level) {}
    virtual void CompletedLevelNoMistake() {}
    virtual void CompletedLevels(int level) {}
    virtual void CheckMissionStatusGameOverVarA() {}
    /// Rebuilds the day's quests from what is stored, once the remote values or the cloud's progress came.
    virtual void StartMissionAfterFetch() {}
};

} // namespace quorvel
