/*
 * Wins levels and checks the popup that follows: what is paid and when, where Next leads, and how
 * a chapter's end is celebrated, shared and left. The tests compare snapshots of the player's
 * holdings, taken just before the popup opens, with the profile at later moments. This shows that
 * payment is already made in the popup's first frame and that later steps, even a quit or a kill,
 * add nothing. Time matters throughout, as many checks fall in the middle of an animation.
 */
#include "app/screens/HomeScreenTest.h"
#include "engine/graphics/Image.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/LeaderboardPort.h"
#include "platform/Platform.h"
#include "platform/local/DesktopShareSheet.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Progress.h"
#include "theme/Landscapes.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/ports/BattlePassUiPort.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/level_complete/ChapterTransition.h"
#include "ui/screens/level_complete/ClassicLevelClearPopupHelperNew.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {
namespace {

class LevelCompleteTest : public HomeScreenTest {
protected:
    // The initializers read the profile, so each Purse{} is a fresh snapshot of this moment, while
    // a named one keeps the values it was made with.
    struct Purse {
        int coins = Profile().Coin();
        int brilliance = Profile().BrilliancePoint();
        int bullseyes = Profile().NumberBulleyesFree();

        bool operator==(const Purse&) const = default;
    };

    static GameCore& Core() { return *GameCore::Instance(); }
    // The pair holds the first and the last level of the chapter, and the last one is wanted here.
    static int EndOfChapter(int chapter) { return Core().Levels().GetStartEndLevelOfChapter(chapter).second; }
    static bool IsOpen() { return UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew); }

    /// Returns in the frame in which the popup opens, with what the player had just before.
    Purse WinLevel()
    {
        SolveLevel(player);
        Purse before;
        player.WaitUntil(
            [&] {
                // Takes a new snapshot at every check while the popup is closed and stops once it
                // is open, so the result is the last state before the payment.
                if (!IsOpen())
                    before = {};
                return IsOpen();
            },
            "the popup did not open");
        return before;
    }
};

TEST_F(LevelCompleteTest, AWinIsPaidAtOnceAndNextStartsTheFollowingLevel)
{
    EnterLevel(player, 3);
    player.Swipe("NOW");
    Purse paid = WinLevel();
    // Turns the earlier snapshot into the expected one: one coin more, and the brilliance of the
    // whole level.
    paid.coins += 1;
    paid.brilliance += Core().GetTotalBrilliantScoreInLevel();
    // Without this the comparison could pass with no brilliance paid at all.
    EXPECT_GT(Core().GetTotalBrilliantScoreInLevel(), 0);
    EXPECT_EQ(Purse{}, paid);
    EXPECT_EQ(Profile().HighestFinishedLevel(), 3);

    player.Expect("LEVEL 3 COMPLETE");
    player.ExpectNo("SHARE");
    player.Tap("LEVEL 4");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Core().PlayingLevel(), 4);
    // Next itself must not change anything the player has.
    EXPECT_EQ(Purse{}, paid);
}

TEST_F(LevelCompleteTest, NextMayBeTappedBeforeItsEntranceHasEnded)
{
    int ends = 0;
    GameE().OnButtonNextAnimEnded.Add(owner, [&] { ++ends; });
    EnterLevel(player, 2);
    WinLevel();
    player.WaitUntil([] { return Sight().Find("Next").has_value(); }, "there is no Next");
    device.Wait(0.1f);
    // Tapped at its position a tenth of a second after it appears, while it is still coming in.
    player.TapAt(Sight().Find("Next")->Point);
    EXPECT_EQ(Core().PlayingLevel(), 3);
    EXPECT_EQ(ends, 1);
    // Gives the interrupted entrance time to finish, which must not report its end a second time.
    device.Wait(4);
    EXPECT_EQ(ends, 1);
}

TEST_F(LevelCompleteTest, AChapterEndsWithItsGiftAndNamesTheNext)
{
    const int last = EndOfChapter(4);
    EnterLevel(player, last);
    const Purse before = WinLevel();
    // Purse{} reads the profile again in each line. The gift is three bullseyes, and coins stay as
    // they were.
    EXPECT_EQ(Purse{}.bullseyes, before.bullseyes + 3);
    EXPECT_EQ(Purse{}.coins, before.coins);

    player.Expect("+3");
    // The new chapter is announced over its own landscape, which fades in behind the name.
    const auto shows = [](int chapter) {
        const auto images = UIWrapper::GetGameplayUI()->Object().GetAllInChildren<Image>();
        return std::ranges::any_of(images, [landscape = theme::ChapterLandscape(chapter)](const Ref<Image>& image) {
            return image->Object().IsActive() && image->Picture == landscape;
        });
    };
    EXPECT_TRUE(shows(4));
    EXPECT_FALSE(shows(5));
    player.Tap("NEXT");
    player.Expect("CHAPTER 5");
    EXPECT_TRUE(shows(5));
    player.Expect(fmt::format("LEVELS {} - {}", last + 1, EndOfChapter(5)));
    EXPECT_FALSE(shows(4));
    // The announcement runs ahead of the level: the old level is still the one being played until
    // the transition has ended, about two seconds later.
    EXPECT_EQ(Core().PlayingLevel(), last);
    device.Wait(2.1f);
    EXPECT_EQ(Core().PlayingLevel(), last + 1);
    EXPECT_TRUE(shows(5));
}

TEST_F(LevelCompleteTest, TheChapterTransitionBringsItsLinesInOneAfterAnotherAndTakesThemAllAway)
{
    EnterLevel(player, EndOfChapter(2));
    WinLevel();
    player.Tap("NEXT");
    const auto transitions = Scene::Root().GetAllInChildren<ChapterTransition>();
    ASSERT_EQ(transitions.size(), 1U);
    // The chapter's name, the range of its levels, and the line under them, which is empty.
    const auto lines = transitions[0]->Object().GetAllInChildren<TextLabel>();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[2]->Text(), "");
    // An inactive line counts as transparent, whatever its tint says.
    const auto alpha = [&](std::size_t line) { return lines[line]->Object().IsActive() ? lines[line]->Tint.a : 0.F; };
    const auto between = [](float value) { return value > 0.05f && value < 0.95f; };
    // The checks fall at 0.5, 1.5, 2.5 and 3.1 s. First only the name is fading in, then it is
    // full while the two lower lines follow together, then all three are on their way out, and at
    // last all are gone.
    device.Wait(0.5f);
    EXPECT_TRUE(between(alpha(0)));
    EXPECT_EQ(alpha(1), 0);
    EXPECT_EQ(alpha(2), 0);
    device.Wait(1);
    EXPECT_EQ(alpha(0), 1);
    EXPECT_TRUE(between(alpha(1)));
    EXPECT_EQ(alpha(2), alpha(1));
    device.Wait(1);
    EXPECT_TRUE(between(alpha(0)));
    EXPECT_TRUE(between(alpha(1)));
    EXPECT_EQ(alpha(2), alpha(1));
    device.Wait(0.6f);
    for (std::size_t line = 0; line < lines.size(); ++line)
        EXPECT_EQ(alpha(line), 0) << line;
}

TEST_F(LevelCompleteTest, TheEndOfAChapterIsSharedAsAPictureInThePicturesFolder)
{
    const std::filesystem::path pictures = folder.Path() / "Pictures";
    // Replaces the share sheet so that the picture lands in the test's own folder, where it can be
    // counted.
    Platform().shareSheet = std::make_shared<DesktopShareSheet>(pictures);
    int raised = 0;
    GameE().ShareEndChapter.Add(owner, [&] { ++raised; });
    const int last = EndOfChapter(2);
    EnterLevel(player, last);
    WinLevel();
    player.Tap("SHARE");
    player.Expect("The picture is saved in " + pictures.string());
    EXPECT_EQ(raised, 1);
    // Iterating over a missing folder would throw, so the test stops here first.
    ASSERT_TRUE(std::filesystem::exists(pictures));
    // The empty braces make a default directory iterator, which marks the end of the range.
    const auto files = std::vector(std::filesystem::directory_iterator(pictures), {});
    ASSERT_EQ(files.size(), 1U);
    EXPECT_EQ(files[0].path().extension(), ".png");
    // An image file of almost no size would mean that nothing was drawn into it.
    EXPECT_GT(std::filesystem::file_size(files[0]), 1000U);

    // The game goes on to the next chapter as without a share.
    player.Tap("NEXT");
    player.Expect("CHAPTER 3");
    player.ExpectNo("SHARE");
}

TEST_F(LevelCompleteTest, ATapOnTheDefinitionsIsCountedOnce)
{
    std::vector<std::string> taps;
    GameE().ButtonTap.Add(owner, [&](const std::string& id) { taps.push_back(id); });
    EnterLevel(player, 3);
    WinLevel();
    player.Tap("Dictionary");
    EXPECT_EQ(std::ranges::count(taps, "btn_gameover_dic"), 1);
}

TEST_F(LevelCompleteTest, AReplayAddsBrillianceButNoGift)
{
    const int last = EndOfChapter(1);
    // Puts the highest level past the chapter's end, which makes the win below a replay.
    Profile().SetHighestLevel(last + 1);
    player.Tap("Chapters");
    player.Tap(fmt::format("Level {}", last));
    const Purse before = WinLevel();
    // The same last level of a chapter brings a gift on its first win. Here the coins stay equal
    // and only the brilliance grows.
    EXPECT_EQ(Purse{}.coins, before.coins);
    EXPECT_GT(Purse{}.brilliance, before.brilliance);
    player.Expect(fmt::format("Level {} complete", last));
}

TEST_F(LevelCompleteTest, AQuitOrAKillAtAnyStepPaysOnceAndGoesOn)
{
    // From its first frame, through the gift, to the Next button.
    int chapter = 9;
    for (const bool isKilled : {false, true}) {
        for (const float seconds : {0.f, 4.3f, 7.f}) {
            SCOPED_TRACE(fmt::format("killed: {}, after {} s", isKilled, seconds));
            const int level = EndOfChapter(chapter++);
            EnterLevel(player, level);
            const Purse before = WinLevel();
            const Purse paid;
            // The 50 coins are there in the popup's first frame, before any quit can come between.
            EXPECT_EQ(paid.coins, before.coins + 50);

            device.Wait(seconds);
            // A kill comes before the relaunch in half of the runs. The others relaunch from the
            // running game.
            if (isKilled)
                device.Kill();
            Relaunch();
            player.Tap("Play");
            EXPECT_EQ(EnteredLevel(), level + 1);
            // Leaves time for a late second payment to show before the purses are compared.
            device.Wait(3);
            EXPECT_EQ(Purse{}, paid);
            Relaunch();
        }
    }
}

TEST_F(LevelCompleteTest, TheLastLevelEndsAtHomeWithItsMessageAndNeverPaysAgain)
{
    EnterLevel(player, LastLevel());
    WinLevel();
    // Taken after the first win has been paid, as the amount that must not change any more.
    const Purse paid;
    player.Tap("Next");
    player.Expect("You have played all the level in this version.");
    player.WaitUntil([] { return !IsOpen(); }, "the popup stayed");
    player.Tap("OK");

    // Play leads to the last level again. Unlike the replay of an earlier level, winning it does
    // not even add brilliance.
    player.Tap("Play");
    WinLevel();
    device.Wait(4);
    EXPECT_EQ(Purse{}, paid);
    EXPECT_TRUE(Sight().Shows(std::to_string(paid.brilliance)));
}

TEST_F(LevelCompleteTest, OnlyTheFirstDueFlowStartsAndNextWaitsForIt)
{
    // Serves both ports and reports both flows as due, so the list shows which one was started and
    // that the other was not.
    struct Features : Lifetime, LeaderboardPort, BattlePassUiPort {
        bool IsFinishedTutorial() const override { return false; }
        void SetupTutorial() override { started.emplace_back("leaderboard"); }
        bool CanTriggerAnyFlow(const BattlePassFlows&) const override { return true; }
        void CheckTriggerFlow(const BattlePassFlows&) override { started.emplace_back("battle pass"); }

        std::vector<std::string> started;
    } features;
    Bind<LeaderboardPort>(features);
    Bind<BattlePassUiPort>(features);
    // The leaderboard's lesson follows the decoration's.
    struct Decoration : Lifetime, DecorationUiPort {
        // Reported as finished so that the decoration's lesson does not hold back the
        // leaderboard's.
        bool IsFinishedTutorial() const override { return true; }
    } decoration;
    Bind<DecorationUiPort>(decoration);

    EnterLevel(player, 15);
    WinLevel();
    player.Expect("LEVEL 16");
    // Tapped at its position while the flow is still pending: the popup must stay open, and
    // nothing has started yet.
    player.TapAt(UIWrapper::GetUILevelClear()->Object().Find("Next")->Position());
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(features.started.empty());

    device.Wait(2);
    // The battle pass was due as well, but one flow per popup is the rule.
    EXPECT_THAT(features.started, testing::ElementsAre("leaderboard"));
    player.Tap("Next");
    EXPECT_FALSE(IsOpen());
}

TEST_F(LevelCompleteTest, ClosedEarlyItBringsTheCoinCounterBackUpToDate)
{
    const int last = EndOfChapter(1);
    EnterLevel(player, last);
    WinLevel();
    // Raised by hand twice in a row, without a tap on Next, to leave the popup before its
    // animations are through.
    GameE().GoToActionPhase();
    GameE().GoToActionPhase();
    device.Wait(2);
    EXPECT_EQ(Core().PlayingLevel(), last + 1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::CoinDisplayState));
    // The counter must show the profile's coins, even though the popup was closed before it had
    // run its course.
    EXPECT_EQ(UIWrapper::GetCoinDisplayState()->CoinTopLeft->Cur(), Profile().Coin());
}

TEST_F(LevelCompleteTest, CloudDataTakesTheChapterTransitionAway)
{
    const int last = EndOfChapter(1);
    EnterLevel(player, last);
    WinLevel();
    // The new level is in the profile before the refresh, so the button changes from the chapter's
    // "NEXT" to "LEVEL 17" and leads straight there.
    Profile().SetCurrentLevel(17);
    UIWrapper::GetUILevelClear()->OnRefreshAfterFetchGameData();
    player.Tap("LEVEL 17");
    EXPECT_EQ(Core().PlayingLevel(), 17);
}

} // namespace
} // namespace quorvel
