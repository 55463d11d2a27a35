/*
 * Brings the data of a level into the running game. The loading routines wait for the controller,
 * fetch the level and hand it to loadLevelData, which stops what the last level left running, lays
 * out board and wheel, and then restores saved progress or drops it. SetMode has to come first,
 * since the mode decides which level, bonus words and prompts apply. Play does not begin here: the
 * level waits until StartOrResumeLevel is called.
 */
#include "game/play/CoreLoading.h"

#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/play/rules/LeetTrans.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/NotificationPort.h"
#include "game/ports/PermissionTrackingPort.h"
#include "game/ports/TutorialPort.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/BoxGenerator.h"
#include "utils/logging/LogStrings.h"

namespace quorvel {

namespace {

constexpr int LastLevelWithoutNotificationPrompt = 11;
constexpr auto PlayerPrefVersion = "PlayerPrefVersion";
constexpr int CurrentDataVersion = 5;

} // namespace

void CoreLoading::SetMode(GameMode mode)
{
    // Leaving classic mode saves its game, except the first time: the exchange then returns true
    // and only clears the flag. It is evaluated only when classic is really being left, and the
    // save runs while gameMode still says Classic.
    if (mode != core.gameMode && core.gameMode == GameMode::Classic && !std::exchange(firstClassicGame, false))
        core.SaveClassicGame();
    core.gameMode = core.levelData.Mode = mode;
    if (mode == GameMode::Classic)
        Port<GameplayScreenPort>().ShowLevelLabel();
}

void CoreLoading::SetupOntoActionPhase()
{
    GameE().ScreenView("scr_actionphase");
}

Routine CoreLoading::AwaitController()
{
    co_await WaitUntil{[this] { return core.Inited(); }};
    SetupOntoActionPhase();
}

Routine CoreLoading::LoadCurrentLevelData(Action onComplete)
{
    co_await AwaitController();
    loadLevelData(core.Levels().GetLevel(core.Profile().CurrentLevel()));
    Log::Info(LogStrings::Core(fmt::format("PlayingLevel: {}", core.PlayingLevel())));
    Run(onComplete);
}

Routine CoreLoading::LoadLevelData(int level, Action onComplete)
{
    co_await AwaitController();
    // Must come before the load, because it compares the requested level with the one still in
    // core.level, which the load replaces.
    CheckBonusWord(level);
    loadLevelData(core.Levels().GetLevel(level));
    Run(onComplete);
}

Routine CoreLoading::LoadCurrentLevelDataDailyChallenge(Action onComplete)
{
    co_await AwaitController();
    loadLevelData(core.Levels().GetLevelDailyChallenge(core.LevelDailyChallenge()));
    Run(onComplete);
}

/// The profile has one list of bonus words for each mode, which must not pass from one level to another.
void CoreLoading::CheckBonusWord(int level)
{
    // For a classic level the words are kept only if it is both the highest and the one being
    // played. With both at 20, asking for 20 saves the list and asking for 12 clears it.
    const bool isSameLevel = core.gameMode == GameMode::DailyChallenge
                                 ? core.IsResumeDailyChallenge()
                                 : level == core.GetHighestLevel() && level == core.PlayingLevel();
    if (isSameLevel && core.level.mode == core.gameMode)
        core.SaveFoundBonusWords();
    else
        core.Profile().ResetSaveBonusWords(core.gameMode);
}

void CoreLoading::loadLevelData(std::optional<WordLevelData> level)
{
    // Holds back the tutorial and the start announcement, which wait for this flag to fall; the
    // entrance clears it when it has played out.
    core.isMenuAnimationRunning = true;
    tutorialWait.Stop();
    announcement.Stop();
    core.StopEnding();
    if (core.gameMode == GameMode::Classic)
        QueueClassicPrompts();

    // An empty level stops the test before LayOutLevel, so missing data and a failed layout end
    // the same way.
    if (!level || !LayOutLevel(std::move(PreprocessLevelData(*level)))) {
        Log::Error(LogStrings::Core("The level could not be loaded."));
        // The classic prompts were queued before the layout was tried, so a failed load has to
        // take back the tutorial.
        tutorialWait.Stop();
        return ResetDataAtLastLevel();
    }
    // The mode is tested first so that loading a daily challenge does not use up the request to
    // reset the classic level.
    if (core.gameMode == GameMode::Classic && std::exchange(IsResetLevel, false)) {
        Preferences::SetInt(PlayerPrefVersion, CurrentDataVersion);
        // Makes StartOrResumeLevel take the fresh start instead of loading the saved progress.
        core.levelData.IsResume = false;
    } else {
        core.RestoreLevel();
    }
}

void CoreLoading::QueueClassicPrompts()
{
    tutorialWait = core.StartRoutine(ShowTutorialAfterEntrance());
    const int level = core.Profile().CurrentLevel();
    if (level == GameSettings::LevelShowFirstTimeReward && Preferences::GetInt(PlayerPrefKey::FirstTimeReward) < 1)
        Port<PermissionTrackingPort>().HandleLoadRewardFirstTime();
    // The notification prompt can first come at level 12.
    if (level > LastLevelWithoutNotificationPrompt && !Port<NotificationPort>().IsFirstSoftPNShown())
        Port<NotificationPort>().CheckRequestPermissions(true);
}

Routine CoreLoading::ShowTutorialAfterEntrance()
{
    co_await WaitUntil{[this] { return !core.isMenuAnimationRunning; }};
    Port<TutorialPort>().SetupShowPopupTutorial();
}

bool CoreLoading::LayOutLevel(WordLevelData level)
{
    const std::string letters = FindCharacterSet(level.Words);
    // Only this copy is translated. The wheel's letters and the words given to the board come from
    // the untouched level.
    WordLevelData played = level;
    if (GameSettings::ELEET == 1)
        LeetTrans::TransLevel(played);
    // Set before NameLevel, which asks the running level whether it is a daily one.
    core.level = RunningLevel(std::move(played), core.gameMode, core.DayDailyChallenge());
    NameLevel();

    ResultDisplay& board = core.Board();
    // Coin words are laid out only in classic levels at or above the highest reached, so replaying
    // an earlier level offers none.
    const bool hasCoinWords = !core.level.IsDaily() && level.NumericLevel >= core.GetHighestLevel();
    // A board that cannot place the words ends the layout before the wheel is built; loadLevelData
    // then clears everything.
    if (!(hasCoinWords ? board.SetWords(level.Words, level.OneCoinWords, level.FiveCoinWords, level.NumericLevel)
                       : board.SetWords(level.Words, level.NumericLevel)))
        return false;
    Port<GameplayScreenPort>().SetActiveNo3LetterBonus(board.WordLengthMin() > 3);
    core.levelData.BonusWordFound = 0;
    core.ResetBoosters();
    return core.Wheel().CreateSelectBox(letters, GameSettings::ELEET);
}

void CoreLoading::NameLevel()
{
    if (core.level.IsDaily()) {
        core.levelData.LevelID = "DailyChallenge";
        Port<GameplayScreenPort>().UpdateLevelTxt("");
    } else {
        core.levelData.Level = core.PlayingLevel();
        core.levelData.LevelID = fmt::format("Level_{:04}", core.PlayingLevel());
        Port<GameplayScreenPort>().UpdateLevelTxt(fmt::format("LEVEL {}", core.PlayingLevel()));
    }
}

void CoreLoading::ResetDataAtLastLevel()
{
    // The ending works on the running level, so it is stopped before that level is replaced by an
    // empty one.
    core.StopEnding();
    core.level = {};
    core.Board().ClearWordDisplay();
}

void CoreLoading::RefreshLevelSetDB()
{
    core.Levels().RefreshLevelSetDB();
    core.Board().ReloadCurrentChapter();
}

std::string CoreLoading::FindCharacterSet(const std::vector<std::string>& words)
{
    OrderedMap<char, std::ptrdiff_t> needed;
    for (const std::string& anyCase : words) {
        // Upper case first, so that "a" and "A" share one entry.
        const std::string word = UpperCaseWord(anyCase);
        for (const char letter : word) {
            std::ptrdiff_t& most = needed[letter];
            // Keeps the largest need of any single word, not the sum. BOOK and KITE give B, O
            // twice, K, I, T, E, so "BOOKITE": the K is shared, while BOOK needs both its O's.
            most = std::max(most, std::ranges::count(word, letter));
        }
    }
    std::string letters;
    for (const auto& [letter, count] : needed)
        letters.append(count, letter);
    return letters;
}

std::string CoreLoading::GetWordConnectLevel(int level) const
{
    const auto data = core.Levels().GetLevel(level);
    return data ? FindCharacterSet(data->Words) : std::string();
}

} // namespace quorvel
