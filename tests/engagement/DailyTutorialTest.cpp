#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/PermissionTrackingPort.h"
#include "game/profile/UserProfile.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/tutorial/TutorialManager.h"

namespace quorvel {
namespace {

class DailyTutorialTest : public GameTest {
protected:
    DailyTutorialTest() { device.Wait(5); }

    static SequenceFunctionMgr& Queue() { return *SequenceFunctionMgr::Instance(); }
    /// A flow that stays open until it is closed.
    void OpenShop()
    {
        Queue().OpenFunction(SeqFuncType::Shop, [this] { ++shopRuns; });
    }

    int shopRuns = 0;
};

TEST_F(DailyTutorialTest, TheLaterStepsLeaveTheRunningFlowOpen)
{
    OpenShop();
    ASSERT_TRUE(Queue().IsRunningFunc(SeqFuncType::Shop));
    // Over the gallery, where both come.
    UIWrapper::OpenUI(UIType::DailyChallengeGallery);
    for (const auto setup : {&TutorialManager::SetupTutorialDaily4, &TutorialManager::SetupTutorialDaily5}) {
        (*TutorialManager::Instance().*setup)();
        device.Wait(1.5f);
        player.Tap("Continue");
        device.Wait(0.5f);
        EXPECT_EQ(TutorialManager::Instance()->CurrentTutorialStep(), TutorialStep::NONE);
        EXPECT_TRUE(Queue().IsRunningFunc(SeqFuncType::Shop));
    }
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::TutDaily5), 1);
}

TEST_F(DailyTutorialTest, LeavingThePuzzleWithoutTheThirdStepFreesTheQueue)
{
    UserProfile::Instance()->SetHighestLevel(13);
    ASSERT_TRUE(TutorialManager::Instance()->SetupTutorialDaily1());
    OpenShop();
    EXPECT_EQ(shopRuns, 0);
    // The board found no second butterfly word: the puzzle ends at the gallery with no third step.
    GameE().OnDaillyChallengeGalleryOpen();
    EXPECT_EQ(shopRuns, 1);
    // Only once: a later opening leaves the running flow alone.
    Queue().OpenFunction(SeqFuncType::Bee, [this] { shopRuns += 10; });
    GameE().OnDaillyChallengeGalleryOpen();
    EXPECT_EQ(shopRuns, 1);
}

TEST_F(DailyTutorialTest, MidnightInThePuzzleKeepsItsLessonInFront)
{
    SeeWeeklyEventIntro();
    SeeTodaysReward();
    UserProfile::Instance()->SetHighestLevel(20);
    GameE().BackendUpdateDataCloud();
    player.Tap("Daily");
    player.WaitUntil([] { return TutorialManager::Instance()->CurrentTutorialStep() == TutorialStep::STEP10_DAILY2; },
                     "the butterfly lesson");
    // A popup that comes by itself meanwhile waits for the run of lessons.
    OpenShop();
    ASSERT_EQ(shopRuns, 0);
    // The day ends with the earlier day's puzzle still in front, where it stays playable, and its lesson with it.
    device.SkipDays(1);
    device.Wait(2);
    player.Expect("Play the word");
    EXPECT_EQ(shopRuns, 0);
    // Leaving the puzzle ends the run, and the queue goes on.
    Preferences::SetInt(PlayerPrefKey::TutDaily2, 1);
    GameE().OnDaillyChallengeGalleryOpen();
    EXPECT_EQ(shopRuns, 1);
}

TEST_F(DailyTutorialTest, APuzzleCannotBeLeftBeforeItsLessonShows)
{
    Preferences::SetInt(PlayerPrefKey::TutDailyStart, 1);
    SeeWeeklyEventIntro();
    UserProfile::Instance()->SetHighestLevel(20);
    GameE().BackendUpdateDataCloud();
    player.Tap("Daily");
    // The change of screen into the puzzle ends within the lesson's wait, and frees only its own hold. The home button
    // is pressed the moment anything lets it be.
    bool isPressed = false;
    while (TutorialManager::Instance()->CurrentTutorialStep() != TutorialStep::STEP10_DAILY2 && !isPressed) {
        if (const auto home = Sight().Find("Home"); home && GameCore::IsInAP) {
            player.TapAt(home->Point);
            isPressed = true;
        }
        device.Step();
    }
    EXPECT_FALSE(isPressed);
    player.Expect("Play the word");
}

TEST_F(DailyTutorialTest, ThePhotoLessonShowsOnlyOverTheGallery)
{
    for (const char* key : {PlayerPrefKey::TutDailyStart, PlayerPrefKey::TutDaily2, PlayerPrefKey::TutDaily3,
                            PlayerPrefKey::TutDaily4, PlayerPrefKey::IsFirstTimeCompletedDC})
        Preferences::SetInt(key, 1);
    SeeWeeklyEventIntro();
    UserProfile::Instance()->SetHighestLevel(20);
    UserProfile::Instance()->NumberStarCollection() = 4;
    GameE().BackendUpdateDataCloud();
    GameCore::Instance()->IsDoneDailyChallengeToday = true;
    GameE().OnDailyChallengeWin(1);
    player.Tap("Daily");
    // The star has unlocked the picture, which is still on its way to the collection as the player leaves.
    player.WaitUntil([] { return UserProfile::Instance()->CurrentPictureCollection() == 1; }, "the picture unlocks");
    player.Tap("Close");
    device.Wait(4);
    player.ExpectNo("Browse your photo");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::TutDaily5), 0);
}

TEST_F(DailyTutorialTest, TheEntryAtLevelThirteenAlwaysEnds)
{
    Queue().OpenFunction(SeqFuncType::PermissionTracking,
                         [] { Port<PermissionTrackingPort>().HandleShowPTAfterTutorialLevel13(); });
    OpenShop();
    EXPECT_EQ(shopRuns, 1);
}

} // namespace
} // namespace quorvel
