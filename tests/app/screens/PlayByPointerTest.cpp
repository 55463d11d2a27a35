// A level of either mode, from the home screen to its win, with nothing but the pointer.

#include "app/screens/HomeScreenTest.h"
#include "app/screens/LevelSetups.h"
#include "engagement/quests/MissionTables.h"
#include "engine/widgets/Button.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Progress.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/ports/GalleryUiPort.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/home/MainMenuBtnHelper.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;

/// Only so that home offers the daily puzzle.
struct QuietGallery : UIViewBase, GalleryUiPort {
    // Binding the port is all this view does; it builds no widgets.
    void Build() override { Bind<GalleryUiPort>(*this); }
};

// Runs each test once for the classic path and once for the daily puzzle, with GetParam choosing
// the way in and the expected ending. The player starts with 1000 coins and no free boosters, so
// each booster used has to be paid for and shows up in the coin balance.
class PlayByPointer : public HomeScreenTest, public ::testing::WithParamInterface<GameMode> {
protected:
    // The level entered in classic mode, and the player's saved current level when the daily
    // puzzle is played.
    static constexpr int BigLevel = 61;

    PlayByPointer()
    {
        Profile().SetCoin(1000);
        Profile().NumberHintFree() = Profile().NumberFirecrackFree() = Profile().NumberBulleyesFree() = 0;
    }

    static GameCore& Core() { return *GameCore::Instance(); }
    static ResultDisplay& Board() { return Core().Board(); }

    /// The classic path's newest level, or today's puzzle.
    void Enter()
    {
        if (GetParam() == GameMode::Classic)
            return EnterLevel(player, BigLevel);
        using namespace PlayerPrefKey;
        // These lessons are marked as seen up front, so that the test can go straight from home to
        // the puzzle.
        for (const char* seen :
             {TutDailyStart, TutDaily2, TutDaily3, TutDaily4, TutDaily5, TutBullseye, TutFirecracker, TutBee,
              TutShuffleAndHint, TutBonusWords, MissionConfig::FirstTimeTutorialButtonMissionVarBKey,
              MissionConfig::DailyQuestVarBCompleteKey, MissionConfig::FirstTimeTutorialClaimMissionVarBKey})
            Preferences::SetInt(seen, 1);
        SeeWeeklyEventIntro();
        SeeTodaysReward();
        SeeDecorationLessons(BigLevel);
        SeeTeamLessons(player);
        Profile().SetCurrentLevel(BigLevel);
        // Comes after the seen marks and the current level are set, so that the tutorial manager
        // updates from the final state.
        TutorialManager::Instance()->UpdatePlayerInfo();
        // Home offers the puzzle beside its gallery.
        RegisteredViews().erase(UIType::DailyChallengeGallery);
        RegisterView<QuietGallery>(UIType::DailyChallengeGallery);
        UIWrapper::GetMainMenuBtnHelper()->BtnDailyChallenge->SetActive(true);
        player.Tap("Daily");
        // The mode alone is not enough: the puzzle must also accept input and the menu animation
        // must be over before the next tap.
        player.WaitUntil(
            [] {
                return Core().Mode() == GameMode::DailyChallenge && GameCore::IsInAP && !Core().isMenuAnimationRunning;
            },
            "the daily puzzle did not start");
    }

    /// One sign for each tile: its letter, "*" for a star or "." when it is hidden.
    static std::string Picture()
    {
        // The letter is tested first, so a starred tile that is already open gives its letter. An
        // open A, a hidden star and a plain hidden tile read "A*.".
        std::string picture;
        for (const auto& tile : Board().AllTiles())
            picture += tile->CharacterIsShown() ? tile->GetText() : tile->IsStarred() ? "*" : ".";
        return picture;
    }

    // Starred tiles count as hidden too, since Picture gives "*" only while the letter is not
    // shown.
    static std::size_t Hidden() { return std::ranges::count(Picture(), '.') + std::ranges::count(Picture(), '*'); }

    static Vec2 FirstHiddenTile()
    {
        // The list is kept in a local so that the iterator found in it stays valid. At least one
        // tile must still be hidden, because the result is dereferenced directly.
        const auto tiles = Board().AllTiles();
        return (*std::ranges::find(tiles, false, &BoxComponent::CharacterIsShown))->Object().Position();
    }
};

INSTANTIATE_TEST_SUITE_P(, PlayByPointer, ::testing::Values(GameMode::Classic, GameMode::DailyChallenge),
                         [](const auto& test) { return test.param == GameMode::Classic ? "Classic" : "Daily"; });

TEST_P(PlayByPointer, ALevelIsWonWithEachBoosterAndResumedLetterForLetter)
{
    Enter();
    const int level = Core().PlayingLevel();
    // The later counts are all measured from this one: the hint opens 1 letter, the firecracker 5
    // more (6 in all) and the bullseye 1 more (7 in all).
    const std::size_t hidden = Hidden();

    player.Tap("Hint");
    device.Wait(1);
    EXPECT_EQ(Hidden(), hidden - 1);
    player.Tap("Firecracker");
    device.Wait(3.5f);
    EXPECT_EQ(Hidden(), hidden - 6);
    player.Tap("Bullseye");
    device.Wait(0.5f);
    // The bullseye needs a target, so a second tap picks the tile; the hint and the firecracker
    // choose for themselves.
    player.TapAt(FirstHiddenTile());
    device.Wait(1.5f);
    EXPECT_EQ(Hidden(), hidden - 7);
    EXPECT_EQ(Profile().Coin(),
              1000 - GameSettings::HINT_PRICE - GameSettings::FIRECRACK_PRICE - GameSettings::BULLEYES_PRICE);

    const std::vector<std::string> words = Core().CurrentLevel().Words;
    const std::string bonus = BonusWordsOfLevel(1).at(0);
    player.Swipe(words.back());
    player.Swipe(bonus);
    player.Tap("Shuffle");
    // The snapshot is taken only after the shuffle and the swiped words have settled, because it
    // is compared sign by sign after the relaunch.
    device.Wait(2);
    const std::string picture = Picture();
    const std::vector<std::string> found = Core().GetRevealedWords();

    Relaunch();
    // Entering again must pick up the saved board. A fresh start would hide the letters again and
    // lose the found words and the bonus word.
    Enter();
    EXPECT_EQ(Core().PlayingLevel(), level);
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Core().GetRevealedWords(), found);
    EXPECT_THAT(Core().FoundBonusWords(), ElementsAre(bonus));
    EXPECT_TRUE(Core().GetLevelStatistic().IsResume);

    // Solves the rest from the resumed state; the revealed words must then equal the level's full
    // list, in its order.
    SolveLevel(player);
    player.WaitUntil([] { return Core().Phase() == LevelPhase::Paid; }, "the win was not paid");
    EXPECT_EQ(Core().GetRevealedWords(), words);
    if (GetParam() == GameMode::Classic) {
        player.Tap("Next");
        player.WaitUntil([&] { return Core().PlayingLevel() == level + 1; }, "the next level did not come");
    } else {
        // A daily win does not lead to a next level; it records the day's number as completed.
        EXPECT_THAT(Profile().DailyChallengeCompleted(), ElementsAre(Core().DayDailyChallenge().Number));
    }
}

TEST_P(PlayByPointer, WhileTheRocketFliesTheOtherBoostersArePaleAndATapOnThemCostsNothing)
{
    Enter();
    const std::size_t hidden = Hidden();
    const Ref<Button> hint = UIWrapper::GetGameplayUI()->GetHintObj().GetAllInChildren<Button>().at(0);
    player.Tap("Firecracker");
    device.Wait(0.2f);
    EXPECT_FALSE(hint->IsInteractable()) << "the hint looks as unavailable as it is";
    // Taps the place rather than the name, so the press is aimed at the button even while it is
    // disabled.
    player.TapAt(hint->Object().Position());
    device.Wait(3.5f);
    EXPECT_TRUE(hint->IsInteractable());
    // Had the tap on the hint counted, a sixth letter would be open and a second price would be
    // gone from the coins.
    EXPECT_EQ(Hidden(), hidden - 5) << "only the firecracker opened letters";
    EXPECT_EQ(Profile().Coin(), 1000 - GameSettings::FIRECRACK_PRICE);

    player.Tap("Hint");
    device.Wait(1);
    EXPECT_EQ(Hidden(), hidden - 6) << "once the rocket is gone, the hint works";
}

} // namespace
} // namespace quorvel
