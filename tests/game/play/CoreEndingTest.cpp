/*
 * Checks what happens between the last word of a level and its closing: the order in which
 * features hear of the win, that it is booked once, and that it survives ads, pauses and restarts.
 * The fakes append a line per call to features.told, and the tests cut that list at
 * Hub.OnGameWin() to compare the ending alone. Interstitials do not finish by themselves: the fake
 * keeps the callback in features.afterAd, and a test has to run it for the ending to go on. The
 * last tests cover the chapter's and the game's final level, where a replay must not pay again.
 */
#include "PlayTest.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Ending = PlayTest;

/// The lines from the win on.
std::vector<std::string> FromTheWin(std::vector<std::string> told)
{
    // If no win was told, find returns the end and the whole list is erased, so a missing win
    // shows up as an empty list in the comparison.
    told.erase(told.begin(), std::ranges::find(told, "Hub.OnGameWin()"));
    return told;
}

TEST_F(Ending, AClassicWinTellsEachFeatureInOrder)
{
    Play(3);
    // NOW is a bonus word, and it sets the counts below apart: PiggyBank and both tournaments get
    // 3, the two answers plus NOW, while BattlePass gets the 2 answers alone.
    Swipe("NOW");
    WinLevel();

    EXPECT_THAT(FromTheWin(features.Take()),
                ElementsAre("Hub.OnGameWin()", "Leaderboard.CheckReset(true)", "Leaderboard.CheckReset(false)",
                            "Leaderboard.Post(false, true)", "Leaderboard.Post(false, false)", "Quests.NoMistake()",
                            "Quests.Completed(3)", "Quests.CheckStatus()", "PiggyBank.Add(3)",
                            "Tournament.Add(3, true)", "WordRace.Add(1, true)", "BattlePass.Keys(2)",
                            "TeamTournament.Add(3, true)", "Views.LevelClear()"));
    EXPECT_EQ(Profile().BrilliancePointMonthly(), Core().GetTotalBrilliantScoreInLevel());
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::SumHiddenWords), 1);
    EXPECT_THAT(Profile().BonusWordFounded(), IsEmpty());
    EXPECT_TRUE(Profile().IsQuitInGameOver());
}

TEST_F(Ending, AMoleLevelTellsTheWeeklyEventOfAHitAndThenOfItsEnd)
{
    // One entry is enough to switch the mole game on, since the WeeklyEvent fake reports it as
    // available when the list is not empty and uses its size as the number of moles per level.
    features.moles.resize(1);
    Play(3);
    ASSERT_TRUE(Core().IsMoleMode());
    // The mole needs time to come up, and its word index is read only after it is seen to be
    // active.
    RunFor(6);
    ASSERT_TRUE(features.moles[0].IsActive);
    const std::string hit = Words().at(features.moles[0].IndexWord);
    features.Take();
    Swipe(hit);
    EXPECT_THAT(features.Take(),
                ElementsAre("WeeklyEvent.Token(normal)", "Quests.Answer(" + hit + ")", "Tournament.Token()",
                            "TeamTournament.Token()", "Hub.OnCorrectWord(" + hit + ", false)"));
    WinLevel();
    const std::vector<std::string> told = FromTheWin(features.Take());
    ASSERT_GE(told.size(), 3u);
    EXPECT_THAT(std::vector(told.begin(), told.begin() + 3),
                ElementsAre("Hub.OnGameWin()", "WeeklyEvent.TrackAndReset()", "Leaderboard.CheckReset(true)"));
}

TEST_F(Ending, ADailyWinTellsEachFeatureInOrderAndCountsOnlyItsOwnWords)
{
    // The classic win comes first for two reasons: it makes the daily puzzle the second level of
    // the day, which BattlePass is told about, and it leaves a word count behind that must not be
    // added to the daily one.
    Play(1);
    WinLevel();
    features.Take();
    Play(GameMode::DailyChallenge);
    WinLevel();

    const auto withWords = [](std::string_view line) { return fmt::format(fmt::runtime(line), Words().size()); };
    std::vector<std::string> told = FromTheWin(features.Take());
    // Butterfly lines told after the win are dropped, so that the list holds only the booking
    // steps.
    std::erase(told, "Quests.Butterfly()");
    EXPECT_THAT(told,
                ElementsAre("Hub.OnGameWin()", "Leaderboard.CheckReset(true)", "Leaderboard.CheckReset(false)",
                            "Leaderboard.Post(false, true)", "Leaderboard.Post(false, false)",
                            withWords("PiggyBank.Add({})"), withWords("Tournament.Add({}, false)"),
                            "WordRace.Add(1, false)", withWords("BattlePass.Keys({})"), "BattlePass.SecondLevelToday()",
                            withWords("TeamTournament.Add({}, false)"), "Screen.DailyWin()", "Screen.BackToHome()",
                            "Cloud.DailyChanged()", "Hub.DCGameOver(true)"));
    EXPECT_TRUE(Core().IsDoneDailyChallengeToday);
    EXPECT_EQ(Profile().BrilliancePoint(), Core().GetTotalBrilliantScoreInLevel());

    // The same check in the other direction: level 2 must report its own 2 answers, without those
    // of the daily puzzle.
    Play(2);
    WinLevel();
    EXPECT_THAT(features.told, Contains("BattlePass.Keys(2)"));
}

TEST_F(Ending, OnlyTheFirstWinOfAChaptersLastLevelFinishesIt)
{
    const int last = Core().Levels().GetStartEndLevelOfChapter(1).second;
    Play(last);
    WinLevel();
    EXPECT_EQ(features.levelClear.Chapter, "1");
    EXPECT_EQ(features.levelClear.CurrentLevel, features.levelClear.LevelInChapter);
    EXPECT_TRUE(features.levelClear.FinishedChapter);

    Core().NextLevel(false);
    EXPECT_EQ(Core().PlayingLevel(), last + 1);
    features.Take();
    Play(last);
    WinLevel();
    EXPECT_FALSE(features.levelClear.FinishedChapter);
    EXPECT_FALSE(features.levelClear.IsShowGiftBox);
    EXPECT_EQ(features.Count("PiggyBank") + features.Count("BattlePass.Keys"), 0);
}

TEST_F(Ending, TheBookingWaitsForTheAdBreakButComesBeforeTheInterstitial)
{
    Play(1);
    // The Ads fake reads both flags at the moment it is asked, so clearing isShowingAdsBreak
    // further down is enough to let the waiting ending go on.
    features.allowsInterstitial = features.isShowingAdsBreak = true;
    SwipeAllWords();
    RunFor(3);
    EXPECT_FALSE(features.afterAd);
    EXPECT_EQ(features.Count("WordRace.Add"), 0);

    // The win is kept before the ad shows, so that a game closed during the ad keeps it.
    features.isShowingAdsBreak = false;
    RunFor(3);
    ASSERT_TRUE(features.afterAd);
    EXPECT_TRUE(Profile().IsQuitGameWachAds());
    EXPECT_EQ(features.Count("WordRace.Add"), 1);

    features.afterAd();
    EXPECT_EQ(features.Count("WordRace.Add"), 1) << "booked once";
    EXPECT_FALSE(Profile().IsQuitGameWachAds());
}

TEST_P(PlayInBothModes, AWinIsBookedOnceWhateverFollowsIt)
{
    Play(GetParam());
    features.allowsInterstitial = true;
    SwipeAllWords();
    // Each round repeats what could start the ending anew: a pause, one more guess on a finished
    // board, and the ad callback, which is not cleared here and so runs again in later rounds.
    for (int time = 0; time < 4; ++time) {
        PauseAndResume();
        Core().UpdateGame(Words().front(), true, false);
        RunFor(1.1f);
        quorvel::Run(features.afterAd);
    }

    EXPECT_EQ(features.Count("Hub.OnGameWin"), 1);
    EXPECT_EQ(features.Count("WordRace.Add"), 1);
    EXPECT_EQ(features.Count("Views.LevelClear") + features.Count("Screen.DailyWin"), 1);
}

TEST_F(Ending, ALevelCompletedAfterGoingHomeEndsWhenItIsOpenedAgain)
{
    Play(1);
    Profile().NumberFirecrackFree() = 1;
    Core().OnFirecrackClick();
    // The level is left before its ending has run. The win must stay untold during these five
    // seconds and be caught up with once the level is opened again.
    Core().CountPauseGame();
    GameCore::IsInAP = false;
    RunFor(5);
    EXPECT_EQ(features.Count("Hub.OnGameWin"), 0);

    Core().CountResumeGame();
    Play(GameMode::Classic);
    RunFor(2);
    EXPECT_EQ(features.Count("Views.LevelClear"), 1);
}

/// Stops the game at some frame after the last word.
class Interrupted : public PlayTest, public ::testing::WithParamInterface<std::tuple<GameMode, bool, bool>> {
protected:
    // The two counters cover one mode each: the fake level clear view raises NumberGame as it
    // opens, and a daily win raises the number of completed challenges. Their sum therefore serves
    // both modes.
    static int TimesPaid() { return Profile().NumberGame() + Profile().NumberDailyChallengeCompleted(); }
    static bool IsClosed() { return Profile().IsQuitInGameOver() || Core().IsDoneDailyChallengeToday; }
};

TEST_P(Interrupted, AWinIsNeverLostAndNeverPaidTwice)
{
    const auto [mode, isKilled, hasAd] = GetParam();
    features.allowsInterstitial = hasAd;
    const auto step = [&] {
        Step();
        // The exchange empties afterAd before the callback runs, so an ad is closed once, in the
        // frame in which it was requested, and not again in later frames.
        quorvel::Run(std::exchange(features.afterAd, {}));
    };
    Profile().SetCurrentLevel(3);
    Play(mode);
    Swipe(mode == GameMode::Classic ? "NOW" : BonusWord());
    SwipeAllWords();
    const int score = Core().GetTotalBrilliantScoreInLevel();
    const int stars = Core().GetNumberStarInDailyChallengeLevel();

    // Each run gets a little further than the last, so that every state of the end is cut off once.
    for (int frames = 0; !IsClosed(); frames += 25) {
        // The runs last 0, 25, 50 frames and so on. If even the run of 275 frames does not close
        // the level, the test stops here and prints the board instead of looping forever.
        ASSERT_LT(frames, 300) << Picture();
        for (int frame = 0; frame < frames; ++frame)
            step();
        isKilled ? Kill() : Relaunch();
        // Paid and closed have to change together. Paid but still open would pay again on
        // resuming, and closed but unpaid would lose the win.
        EXPECT_EQ(TimesPaid(), IsClosed() ? 1 : 0);
        if (IsClosed())
            break;
        Core().SetMode(mode);
        const LevelReader& levels = Core().Levels();
        Core().loadLevelData(mode == GameMode::Classic ? levels.GetLevel(3)
                                                       : levels.GetLevelDailyChallenge(Core().LevelDailyChallenge()));
        Core().StartOrResumeLevel();
        // The score was taken right after the last word, so an equal value here means that
        // resuming neither lost points nor counted the words a second time.
        EXPECT_EQ(Core().GetTotalBrilliantScoreInLevel(), score);
        if (mode == GameMode::DailyChallenge)
            EXPECT_GT(Core().GetNumberStarInDailyChallengeLevel(), stars) << "The butterflies in flight count";
    }

    EXPECT_EQ(TimesPaid(), 1);
    EXPECT_EQ(Core().TotalGamePlayedInDay, 1);
    EXPECT_EQ(Profile().BrilliancePointMonthly(), score);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::SumHiddenWords), mode == GameMode::Classic ? 1 : 0);
}

// Two modes, killed or relaunched, with or without an ad: 2 x 2 x 2 = 8 cases.
INSTANTIATE_TEST_SUITE_P(, Interrupted,
                         ::testing::Combine(::testing::Values(GameMode::Classic, GameMode::DailyChallenge),
                                            ::testing::Bool(), ::testing::Bool()));

TEST_F(Ending, TheLastLevelIsNotPaidAgainWhenItsNextButtonWasNeverPressed)
{
    Play(Core().Levels().GetMaxLevel() - 1);
    WinLevel();
    EXPECT_TRUE(features.levelClear.FinishedChapter);
    Kill();
    EXPECT_TRUE(Core().IsFinishedLastedLv);

    Play(GameMode::Classic);
    // The board has to come back fully hidden. Resuming the finished one would end it at once and
    // pay it again.
    EXPECT_EQ(HiddenTiles(), Board().GetTotalCell());
    WinLevel();
    EXPECT_FALSE(features.levelClear.FinishedChapter);
}

TEST_F(Ending, AfterTheLastLevelComesItsMessageOnceAndThenTheLevelAgain)
{
    // GetMaxLevel is one past the last level that can be played, so NextLevel has nowhere to go
    // from here and both calls below must leave the same level loaded.
    const int last = Core().Levels().GetMaxLevel() - 1;
    Play(last);
    WinLevel();
    Core().NextLevel(false);
    Core().NextLevel(false);

    EXPECT_EQ(features.Count("Views.EndGame"), 1);
    EXPECT_EQ(Core().PlayingLevel(), last);
    EXPECT_EQ(HiddenTiles(), Board().GetTotalCell());
    EXPECT_TRUE(Core().IsReplayLevel());
}

} // namespace
} // namespace quorvel
