/*
 * Plays levels with hints, firecrackers, bullseyes and bees, and checks what they open, what they
 * cost and what remains after a quit. Some boosters take effect later than the press, so the tests
 * change the balance, the board or the level in between and then run the clock. The fake features
 * record each call as text; HiddenTiles and Picture give the state of the board before and after.
 */
#include "PlayTest.h"
#include "game/hubs/GameEvents.h"

namespace quorvel {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class Boosters : public PlayTest {
protected:
    Boosters()
    {
        Play(BigLevel);
        // With no free hints left, a hint has to be paid for in coins. The calls made while the
        // level started are then dropped, so a test sees only its own.
        Profile().NumberHintFree() = 0;
        features.Take();
    }
};

Vec2 FirstHiddenTile(const ResultDisplay& board)
{
    // Needs at least one hidden tile, since the result of the search is used without a check.
    return (*std::ranges::find(board.AllTiles(), false, &BoxComponent::CharacterIsShown))->Object().Position();
}

TEST_P(PlayInBothModes, ALevelIsWonByPointerWithEachBooster)
{
    Play(GetParam());
    Profile().NumberFirecrackFree() = Profile().NumberBulleyesFree() = 1;
    const int hidden = HiddenTiles();

    Core().OnBtnHintClick();
    EXPECT_EQ(HiddenTiles(), hidden - 1);
    Core().OnFirecrackClick();
    RunFor(3.5f);
    // The firecracker opens 5 letters on top of the hint's 1; the bullseye then makes it 7.
    EXPECT_EQ(HiddenTiles(), hidden - 6);
    Core().OnBtnBulleyesBooster();
    Tap(FirstHiddenTile(Board()));
    RunFor(1.5f);
    EXPECT_EQ(HiddenTiles(), hidden - 7);
    Core().OnShuffleCharacter();
    RunFor(2);
    WinLevel();

    EXPECT_EQ(Profile().NumberHintFree(), 2);
    EXPECT_EQ(Profile().NumberFirecrackFree() + Profile().NumberBulleyesFree(), 0);
    EXPECT_FALSE(features.isFirecrackerMode);
    EXPECT_EQ(Core().GetRevealedWords(), Words());
    EXPECT_THAT(Core().GetCorrectStreak(), ElementsAre(Words().size()));
}

TEST_F(Boosters, HintsAloneWinALevelAndCostNothingAfterIt)
{
    Play(1);
    Profile().SetCoin(1000);
    for (int press = 0; press < 7; ++press)
        Core().OnBtnHintClick();

    // Level 1 has 5 cells, so five hints at 100 coins win it. The two presses after that find no
    // level to help with and cost nothing.
    EXPECT_EQ(Profile().Coin(), 500);
    EXPECT_EQ(features.Count("Hub.OnGameWin"), 1);
    EXPECT_EQ(Core().GetLevelStatistic().InCorrectWordCount, 0);
}

TEST_F(Boosters, WithoutMeansEachOpensTheShopAndNothingElse)
{
    // One coin short of a hint, the cheapest of the three.
    Profile().SetCoin(99);
    const std::string before = Picture();
    Core().OnBtnHintClick();
    Core().OnFirecrackClick();
    Core().OnBtnBulleyesBooster();
    RunFor(3);

    EXPECT_THAT(features.Take(),
                ElementsAre("Shop.Open(Out Of Hint)", "Shop.Open(Out Of Firecrack)", "Shop.Open(Out Of Bulleyes)"));
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Profile().Coin(), 99);
}

TEST_F(Boosters, AFirecrackerWithNothingLeftToOpenIsFree)
{
    Play(1);
    Profile().SetCoin(300);
    Core().OnFirecrackClick();
    // The words are completed while the firecracker is still on its way, so it finds no hidden
    // letter when it should be paid for.
    SwipeAllWords();
    RunFor(3);

    EXPECT_EQ(Profile().Coin(), 300);
    EXPECT_FALSE(features.isFirecrackerMode);
}

TEST_F(Boosters, NoneIsChargedBeyondTheBalance)
{
    Profile().SetCoin(300);
    const int hidden = HiddenTiles();
    Core().OnFirecrackClick();
    // The hint takes 100 of the 300 coins first. The remaining 200 do not cover the firecracker,
    // which is then dropped without opening anything.
    Core().OnBtnHintClick();
    RunFor(3);
    EXPECT_EQ(features.Count("Hub.Spend(Firecracker"), 0);
    EXPECT_FALSE(features.isFirecrackerMode);

    Profile().SetCoin(200);
    Core().OnBtnBulleyesBooster();
    Tap(FirstHiddenTile(Board()));
    Core().OnBtnHintClick();
    RunFor(3);
    EXPECT_EQ(features.Count("Hub.Spend(Bullseye"), 0);
    EXPECT_GE(Profile().Coin(), 100);
    // Exactly the two hints have opened a letter; a booster that was not charged opens none.
    EXPECT_EQ(HiddenTiles(), hidden - 2);
}

TEST_F(Boosters, AFirecrackerDoesNotFollowThePlayerToAnotherLevel)
{
    Profile().SetCoin(300);
    Core().OnFirecrackClick();
    Play(2);
    // Long enough for the firecracker of the old level to have gone off, had the change of level
    // not cancelled it.
    RunFor(3);

    EXPECT_EQ(Profile().Coin(), 300);
    EXPECT_EQ(HiddenTiles(), Board().GetTotalCell());
    EXPECT_FALSE(features.isFirecrackerMode);
}

TEST_F(Boosters, LettersThatWerePaidForSurviveAQuitInMidFlight)
{
    Profile().SetCoin(300);
    const int hidden = HiddenTiles();
    Core().OnFirecrackClick();
    RunFor(1.2f);
    // Makes sure that the quit falls in mid-flight: the letters are not visible yet, but payment
    // and letters must already be saved together.
    ASSERT_EQ(HiddenTiles(), hidden);
    Relaunch();
    Play(GameMode::Classic);

    EXPECT_EQ(Profile().Coin(), 0);
    EXPECT_EQ(HiddenTiles(), hidden - 5);
}

TEST_F(Boosters, LeavingTheBullseyeCostsNothingAndFreesTheWheel)
{
    Profile().SetCoin(200);
    Core().OnBtnBulleyesBooster();
    // While the bullseye waits for its target the wheel takes no word. The second press below
    // cancels it, and the same swipe then counts.
    Swipe(Words().front());
    EXPECT_THAT(Core().GetRevealedWords(), IsEmpty());

    Core().OnBtnBulleyesBooster();
    EXPECT_THAT(features.Take(), ElementsAre("Quests.Booster(61)"));
    Swipe(Words().front());
    EXPECT_THAT(Core().GetRevealedWords(), SizeIs(1));
}

TEST_F(Boosters, ABullseyeLeftUnderALockedInputIsNotBroughtBackByItsRelease)
{
    Profile().SetCoin(200);
    Core().OnBtnBulleyesBooster();
    GameE().OnLockInput();
    // The order matters: the bullseye is dropped while the input is locked, so the release must
    // not restore a state remembered from before the lock.
    Core().ResetBoosters();
    GameE().OnReleaseInput();
    EXPECT_FALSE(Core().IsUseBulleyes());
    Swipe(Words().front());
    EXPECT_THAT(Core().GetRevealedWords(), SizeIs(1)) << "the wheel takes a word again";
}

TEST_F(Boosters, BeesFlyIntoTheNextLevelAndTheirMarksAreResumed)
{
    Profile().SetNumberBeesFree(2);
    WinLevel();
    Core().NextLevel(false);
    EXPECT_TRUE(features.areClicksBlocked);
    // Both bees are spent at the start of the flight, not on landing, and clicks stay blocked
    // until they are done.
    EXPECT_EQ(Profile().NumberBeesFree(), 0);
    EXPECT_THAT(features.told, Contains("Hub.Spend(Bee, 2, Trigger_Booster, 62)"));
    RunFor(7);
    EXPECT_FALSE(features.areClicksBlocked);
    const std::string picture = Picture();
    EXPECT_GE(std::ranges::count(picture, '*'), 4);
    EXPECT_LT(HiddenTiles(), Board().GetTotalCell());

    Relaunch();
    Play(GameMode::Classic);
    // An equal picture means that the marks on hidden letters were saved as well as the opened
    // ones. The win afterwards shows that a resumed board can still be completed.
    EXPECT_EQ(Picture(), picture);
    WinLevel();
}

TEST_F(Boosters, BeesOfAFreePeriodAreNotSpent)
{
    Profile().SetNumberBeesFree(1);
    Profile().AddBeeTime(600);
    Core().SetupBeesBooster();
    RunFor(7);

    EXPECT_EQ(Profile().NumberBeesFree(), 1);
    // At least two letters open although only one bee is in stock, and that bee is still there
    // afterwards.
    EXPECT_GE(Board().GetTotalCell() - HiddenTiles(), 2);
}

} // namespace
} // namespace quorvel
