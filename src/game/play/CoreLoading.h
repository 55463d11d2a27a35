#pragma once

#include "engine/motion/Routine.h"
#include "game/hubs/GameTypes.h"
#include "game/levels/WordLevelData.h"

#include <optional>

namespace quorvel {

class GameCore;

/// Brings a level on in two calls: one of the loading routines, then StartOrResumeLevel once the screen has changed.
class CoreLoading {
public:
    /// A data migration asks for the saved classic level to be dropped.
    bool IsResetLevel = false;
    /// The classic level started with nothing found.
    bool IsFreshGame = false;
    bool IsDelayGenerateMole = false;

    /// For the next level that is loaded.
    void SetMode(GameMode mode);

    // Each waits for the controller to be ready.
    Routine LoadCurrentLevelData(Action onComplete = {});
    Routine LoadLevelData(int level, Action onComplete = {});
    Routine LoadCurrentLevelDataDailyChallenge(Action onComplete = {});
    /// A level that is missing or cannot be laid out is logged, and leaves the board empty.
    void loadLevelData(std::optional<WordLevelData> level);

    void StartOrResumeLevel();
    void NextLevel(bool isNextLevelFromQuitGame);
    void SetCompleteAllLevels();
    /// Takes the level off.
    void ResetDataAtLastLevel();
    void AnimBackToHome();
    void RefreshLevelSetDB();
    static void SetupOntoActionPhase();

    static WordLevelData& PreprocessLevelData(WordLevelData& level) { return PrepareWords(level); }
    /// The wheel's letters: each as often as any one word needs it, in the order they are first met.
    static std::string FindCharacterSet(const std::vector<std::string>& words);
    /// The same for a classic level; empty for one that there is not.
    std::string GetWordConnectLevel(int level) const;

protected:
    explicit CoreLoading(GameCore& core) : core(core) {}

private:
    Routine AwaitController();
    void CheckBonusWord(int level);
    void QueueClassicPrompts();
    bool LayOutLevel(WordLevelData level);
    void NameLevel();

    void PlayEntrance();
    void StartFreshLevel();
    Routine ShowTutorialAfterEntrance();
    Routine AnnounceAfterEntrance();

    GameCore& core;
    bool firstClassicGame = true;
    RoutineHandle tutorialWait;
    RoutineHandle announcement;
};

} // namespace quorvel
