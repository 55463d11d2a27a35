/*
 * Checks the home screen from launch to the start of a level: play, quit, the brilliance counter,
 * the level on offer and the way to the daily gallery. Tests prepare the profile directly, then
 * either raise an event or relaunch so that the screen takes up the new values.
 */
#include "app/screens/HomeScreenTest.h"
#include "engine/text/TextLabel.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/ViewRegistry.h"
#include "ui/ports/GalleryUiPort.h"
#include "ui/screens/home/MainMenuBtnHelper.h"

namespace quorvel {
namespace {

using HomeTest = HomeScreenTest;
using testing::ElementsAre;

// Binds itself as the gallery's port when the view is built, and records the stars of each win
// handed to it.
struct FakeGallery : UIViewBase, GalleryUiPort {
    void Build() override { Bind<GalleryUiPort>(*this); }
    void HandleDailyChallengeWin(int numberStar) override { Wins.push_back(numberStar); }

    std::vector<int> Wins;
};

TEST_F(HomeTest, HoldsTheLevelUntilPlay)
{
    EXPECT_EQ(GameCore::Instance()->State(), GameState::Pause);
    EXPECT_FALSE(Sight().Shows("Daily Puzzle"));
    player.Tap("Play");
    EXPECT_EQ(EnteredLevel(), 1);
    // The pause that holds the level under the home screen must be fully undone, with no count
    // left over.
    EXPECT_EQ(GameCore::Instance()->PauseGameCounter.Value, 0);
}

TEST_F(HomeTest, TheBackKeyQuitsAfterAsking)
{
    player.Press(Key::Escape);
    player.Expect("Quit game?");
    player.Tap("Quit");
    EXPECT_FALSE(device.IsRunning());
}

TEST_F(HomeTest, TheBrillianceReadsOnOneLineAfterItsDiamond)
{
    Profile().SetBrilliancePoint(12345);
    GameE().BackendUpdateDataCloud();
    player.Expect("12345");
    std::vector<std::string> shown;
    // Exactly one label may hold the sprite, with the number in the same text, so the two cannot
    // drift onto separate lines.
    for (const Ref<TextLabel>& label : UIWrapper::GetMainMenuBtnHelper()->Object().GetAllInChildren<TextLabel>())
        if (label->Text().find("<sprite") != std::string::npos)
            shown.push_back(label->Text());
    EXPECT_THAT(shown, ElementsAre("<sprite index=0>12345"));
}

TEST_F(HomeTest, ALevelPastTheEndBecomesTheLast)
{
    Profile().SetCurrentLevel(LastLevel() + 5);
    player.Tap("Play");
    EXPECT_EQ(EnteredLevel(), LastLevel());
    EXPECT_EQ(Profile().HighestLevel(), LastLevel());
}

TEST_F(HomeTest, AfterQuittingOnAWinItOffersTheNextUnplayedLevel)
{
    // Winning 7 as the highest level offers 8. Replaying 3 with 9 already reached offers 9. After
    // the last level there is no next, so it is offered again.
    const struct {
        int won, highest, offered;
    } cases[] = {{7, 7, 8}, {3, 9, 9}, {LastLevel(), LastLevel(), LastLevel()}};
    for (const auto [won, highest, offered] : cases) {
        Profile().SetHighestLevel(highest);
        Profile().SetCurrentLevel(won);
        // Puts the profile in the state of a quit on the win screen. The relaunch must use the
        // flag and clear it.
        Profile().IsQuitInGameOver() = true;
        Relaunch();
        EXPECT_TRUE(Sight().Shows("LEVEL " + std::to_string(offered)));
        EXPECT_EQ(Profile().HighestLevel(), offered);
        EXPECT_FALSE(Profile().IsQuitInGameOver());
    }
}

TEST_F(HomeTest, ADailyWinReachesTheGalleryOnce)
{
    GameE().OnDailyChallengeWin(3);
    // The existing entry is erased first so that the fake can be registered under the same type.
    RegisteredViews().erase(UIType::DailyChallengeGallery);
    RegisterView<FakeGallery>(UIType::DailyChallengeGallery);
    GameCore::Instance()->IsDoneDailyChallengeToday = true;

    for (int time = 0; time < 2; ++time) {
        // Shows the daily button in place of Play by hand, so that both rounds can tap it.
        UIWrapper::GetMainMenuBtnHelper()->BtnDailyChallenge->SetActive(true);
        UIWrapper::GetMainMenuBtnHelper()->BtnGamePlay->SetActive(false);
        player.Tap("Daily");
        EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::MainMenuBtnHelper));
        UIWrapper::CloseUI(UIType::DailyChallengeGallery);
        GameE().OnDailyChallengeBack(false);
        device.Wait(1);
    }
    // Two visits but a single 3: the win was handed over on one visit and not repeated on the
    // other.
    EXPECT_THAT(UIWrapper::GetUI<FakeGallery>(UIType::DailyChallengeGallery)->Wins, ElementsAre(3));
    EXPECT_FALSE(Sight().Shows("NEW"));
}

} // namespace
} // namespace quorvel
