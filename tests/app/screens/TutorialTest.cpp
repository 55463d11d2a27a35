/*
 * Plays the tutorial steps on the game's own screens. A typical test enters a level, deletes a
 * step's stored key so that the step is due again, asks the manager for it and follows its texts
 * with swipes and taps. The steps share one panel, the sequence queue and the stored keys, so the
 * tests check that a step has ended, that its key is done or that the queue is free. Others look
 * at layout: which buttons a level shows, and where the texts, the arrow and the play button
 * stand.
 */
#include "app/screens/HomeScreenTest.h"
#include "app/screens/LevelSetups.h"
#include "engine/text/TextLabel.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Sight.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/screens/gameplay/GameplayUI.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/tutorial/UIPanelTutorial.h"

#include <tuple>

namespace quorvel {
namespace {

using namespace PlayerPrefKey;

struct Tutorial : HomeScreenTest {
    Tutorial() = default;
    explicit Tutorial(std::set<std::string> withoutFeatures) : HomeScreenTest(std::move(withoutFeatures)) {}

    static TutorialManager& Manager() { return *TutorialManager::Instance(); }
    static SequenceFunctionMgr& Flows() { return *SequenceFunctionMgr::Instance(); }
    // True when no flow is running; a step that failed to end its own flow would leave this false.
    static bool IsQueueFree() { return Flows().IsRunningFunc(SeqFuncType::NONE); }

    /// As if it had been swiped while the level came in.
    void FindBeforeTheFirstStep(std::string_view word)
    {
        EnterLevel(player, 1);
        player.Swipe(word);
        // The key is deleted only after the swipe, so the step is set up on a board where the word
        // is already found.
        Preferences::DeleteKey(TutBasicControl);
        Manager().SetupShowPopupTutorial();
    }
};

TEST_F(Tutorial, TheFirstStepSkipsToHowWhenWhoIsFoundAlready)
{
    FindBeforeTheFirstStep("WHO");
    player.Expect("Now add the word HOW");
    player.Swipe("HOW");
    player.Tap("Next");
    EXPECT_TRUE(IsQueueFree());
}

TEST_F(Tutorial, TheFirstStepEndsWithWhoWhenHowIsFoundAlready)
{
    FindBeforeTheFirstStep("HOW");
    player.Expect("Swipe the word WHO");
    player.Swipe("WHO");
    // With HOW found before, WHO is the last word the step wants, so it ends and stores its key
    // here, before Next is tapped.
    EXPECT_EQ(Manager().CurrentTutorialStep(), TutorialStep::NONE);
    EXPECT_TRUE(TutorialManager::IsDone(TutBasicControl));
    player.Tap("Next");
    EXPECT_TRUE(IsQueueFree());
}

TEST_F(Tutorial, NoStepFollowsAPlayerWhoLeavesDuringTheEntrance)
{
    player.Tap("Play");
    // Stops at the moment when the level is entered and the way home is in sight while the
    // entrance still runs. The assertion below fails the test if that moment was missed.
    player.WaitUntil([] { return GameCore::IsInAP && Sight().Find("Home"); }, "no way home");
    ASSERT_TRUE(GameCore::Instance()->isMenuAnimationRunning);
    player.Press(Key::Escape);
    // Three seconds give a step still pending from the entrance the time to appear.
    device.Wait(3);
    EXPECT_EQ(Manager().CurrentTutorialStep(), TutorialStep::NONE);

    // Leaving only put the step off: entering the level again brings its first text.
    player.Tap("Play");
    player.Expect("Swipe the word WHO");
}

TEST_F(Tutorial, TheHandHidesWhileTheFingerIsOnTheWheel)
{
    player.Tap("Play");
    player.Expect("Swipe the word");
    const SceneObject& hand = *TutorialManager::Panel().HandTransform;
    int hiddenFrames = 0;
    // The tween serves as a probe. Its callback counts the updates that find the hand hidden while
    // the swipe goes on, which a look after the swipe could not tell, as the hand is back by then.
    Tweens::Value(owner, 0, 1, 5, [&](float) { hiddenFrames += !hand.IsActive(); });

    player.Swipe("OH");
    EXPECT_GT(hiddenFrames, 0);
    EXPECT_TRUE(hand.IsActive());
}

TEST_F(Tutorial, TheFlowOfLevel13DoesNotHoldTheQueue)
{
    EnterLevel(player, 13);
    device.Wait(1);
    EXPECT_TRUE(IsQueueFree());
}

TEST_F(Tutorial, TheBonusWordStepEndsNoFlow)
{
    MeetStep(player, 3, TutBonusWords);
    // Opened while the step is showing, so that a step which ended whatever flow is running would
    // end the tournament's, and the check below would notice.
    Flows().OpenFunction(SeqFuncType::Tournament);
    player.Swipe("NOW");
    player.Tap("Continue");

    EXPECT_TRUE(TutorialManager::IsDone(TutBonusWords));
    EXPECT_TRUE(Flows().IsRunningFunc(SeqFuncType::Tournament));
    EXPECT_EQ(GameCore::Instance()->FoundBonusWords(), std::vector<std::string>{"NOW"});
}

// Starts the same fixture with the monetization feature left out.
struct TutorialWithoutShop : Tutorial {
    TutorialWithoutShop() : Tutorial({"monetization"}) {}
};

TEST_F(TutorialWithoutShop, WithNoShopTheRemoveAdsStepIsNotAskedFor)
{
    EnterLevel(player, 11);
    Preferences::DeleteKey(TutShopRemoveAds);
    Manager().SetupTutorialStep5_Shop();
    device.Wait(2);
    EXPECT_EQ(Manager().CurrentTutorialStep(), TutorialStep::NONE);
    EXPECT_TRUE(IsQueueFree());
    // The step is passed over without being counted as done.
    EXPECT_FALSE(TutorialManager::IsDone(TutShopRemoveAds));
}

TEST_F(Tutorial, StepsThatMeetShowOneAfterTheOther)
{
    MeetStep(player, 3, TutBonusWords);
    player.Swipe("NOW");
    // The second step becomes due before the first one's text is tapped away, so both are waiting
    // at the same time.
    Preferences::DeleteKey(TutShuffleAndHint);
    Manager().SetupShowPopupTutorial();

    player.Expect("Bonus words you find");
    player.Tap("Continue");
    // Home is still out of sight after the first Continue, so the screen is not handed back
    // between the two steps.
    EXPECT_FALSE(Sight().Find("Home"));
    player.Expect("If you get stuck");
    EXPECT_FALSE(Sight().Find("Hint"));
    player.Tap("Continue");

    EXPECT_TRUE(IsQueueFree());
    EXPECT_TRUE(Sight().Find("Hint"));
    player.Swipe("OWN");
    EXPECT_TRUE(GameCore::Instance()->IsWordRevealed("OWN"));
}

TEST_F(Tutorial, AtLevel49AnOlderPlayerMeetsTheFirecrackerAndANewerOneTheBees)
{
    // This flag picks the lesson at level 49: false brings the firecracker, while true, with a
    // free bee and the bee key deleted, brings the bees.
    GameCore::Instance()->IsNewUserVersion1_8_0 = false;
    MeetStep(player, 49, TutFirecracker);
    player.Expect("Rockets reveal");
    player.Tap("Continue");

    GameCore::Instance()->IsNewUserVersion1_8_0 = true;
    // The lesson uses up the bee given here: the count is 1 before it and 0 after Continue.
    Profile().SetNumberBeesFree(1);
    Preferences::DeleteKey(TutBee);
    Manager().SetupShowPopupTutorial();
    player.Expect("Spelling Bees");
    player.Tap("Continue");
    EXPECT_EQ(Profile().NumberBeesFree(), 0);

    // Asked once more with both lessons done, the manager must leave the queue free.
    Manager().SetupShowPopupTutorial();
    EXPECT_TRUE(IsQueueFree());
}

TEST_F(Tutorial, ALessonWaitsForWhateverCoversTheScreenAsAPopupDoes)
{
    EnterLevel(player, 20);
    // A panel of the gameplay screen's own, drawn at a popup's order, and a view of the popup layer.
    for (const auto& [opener, shown, closer] :
         {std::tuple{"BonusWords", "Bonus Words", "Close"}, {"Coins", "Remove Ads", "Close"}}) {
        SCOPED_TRACE(opener);
        // Deleted in each round, because Continue at the end of the round before marks the lesson
        // as done.
        Preferences::DeleteKey(TutDaily4);
        player.Tap(opener);
        player.Expect(shown);
        Manager().SetupTutorialDaily4();
        // The step is still NONE after three seconds, and the text comes only once the closer is
        // tapped, so the lesson is held back and not lost.
        device.Wait(3);
        EXPECT_EQ(Manager().CurrentTutorialStep(), TutorialStep::NONE);
        EXPECT_FALSE(Sight().Shows("Play each day"));
        player.Tap(closer);
        player.Expect("Play each day");
        player.Tap("Continue");
        EXPECT_TRUE(TutorialManager::IsDone(TutDaily4));
    }
}

TEST_F(Tutorial, TapsDuringALessonsWaitAreCaughtThoughAChangeOfScreenEndsMeanwhile)
{
    EnterLevel(player, 20);
    const auto home = Sight().Find("Home");
    ASSERT_TRUE(home);
    // A change of screen that ends within the lesson's wait gives back its own hold only.
    InputHold entering = SceneTranslate::SetupSceneTranslateStart(owner);
    // The move hands the hold over to SceneTranslate, so this test no longer owns it; the last
    // check makes sure that no hold of any kind is left.
    SceneTranslate::Instance()->SetupAfterSceneSetupDone(std::move(entering));
    Preferences::DeleteKey(TutDaily4);
    Manager().SetupTutorialDaily4();
    // Taps the spot where Home stood until the lesson starts, at most 100 times. A tap that got
    // through would leave the level, which the check of IsInAP after the loop would show.
    for (int tap = 0; tap < 100 && Manager().CurrentTutorialStep() == TutorialStep::NONE; ++tap)
        player.TapAt(home->Point);
    EXPECT_TRUE(GameCore::IsInAP);
    player.Expect("Play each day");
    player.Tap("Continue");
    EXPECT_FALSE(InputHolds::IsAnyHeld());
}

TEST_F(Tutorial, ButtonsAppearWithTheHighestLevel)
{
    const GameplayUI& screen = *UIWrapper::GetGameplayUI();
    const std::array buttons{&screen.GetHintObj(), &screen.GetBullseyeObj(), &screen.GetFirecrackerObj()};
    // Each pair holds a level and how many buttons, counted from the front of the list, must show.
    // The levels lie on both sides of each change: at 20 there is the hint alone, at 21 the
    // bullseye joins it, and at 33 the firecracker makes three.
    for (const auto& [level, shown] : {std::pair{1, 0}, {2, 1}, {20, 1}, {21, 2}, {32, 2}, {33, 3}}) {
        Profile().SetCurrentLevel(level);
        GameE().BackendUpdateDataCloud();
        for (int i = 0; i < std::ssize(buttons); ++i)
            EXPECT_EQ(buttons[i]->IsActiveSelf(), i < shown) << "level " << level << ", button " << i;
    }
}

TEST_F(Tutorial, TheBullseyeComesAtLevel21WithoutARatingOffer)
{
    EnterLevel(player, 20);
    PlayLevels(player, 1);
    // Next must lead straight on to the bullseye, as an offer in between would stop the tap that
    // follows.
    player.Tap("Next");
    player.Tap("Bullseye");
    EXPECT_TRUE(GameCore::Instance()->IsUseBulleyes());
}

TEST_F(Tutorial, TheChallengeWordTextLeavesTheWordItTeachesInSight)
{
    EnterLevel(player, 10);
    Preferences::DeleteKey(TutChallengeWord);
    Manager().SetupTutorialStep4_ChallengeWord();
    player.Expect("challenge word");
    device.Wait(1);

    // Stays empty if no label holds the text. The assertion below is needed for that case, since
    // an empty area meets no letter and the loop would then pass without having compared anything.
    Rect paper;
    for (const auto& label : UIWrapper::GetUI(UIType::PanelTutorial, false)->Object().GetAllInChildren<TextLabel>()) {
        if (label->PlainText().find("challenge word") != std::string::npos)
            paper = label->Object().Parent()->WorldRect();
    }
    const std::vector<Rect> word = GameCore::Instance()->Board().LiftedAreas();
    ASSERT_FALSE(paper.IsEmpty());
    ASSERT_FALSE(word.empty()) << "the challenge word's letters stand above the veil";
    for (const Rect& letter : word)
        EXPECT_TRUE(paper.Intersection(letter).IsEmpty());
    player.Tap("Continue");
    EXPECT_TRUE(TutorialManager::IsDone(TutChallengeWord));
    device.Wait(1);
    EXPECT_TRUE(GameCore::Instance()->Board().LiftedAreas().empty());
}

TEST_F(Tutorial, TheBullseyeTextMovesOffTheBoardAndItsArrowPointsAtTheButton)
{
    EnterLevel(player, 21);
    Preferences::DeleteKey(TutBullseye);
    Manager().SetupTutorialStep6_Bullseye();
    player.Expect("lets you choose");
    device.Wait(1);

    // Called on the spot, after the wait, and yields an empty area if the text is not found. The
    // area is that of the label's parent, the sheet behind the text, and not of the text itself.
    const auto paper = [] {
        for (const auto& label :
             UIWrapper::GetUI(UIType::PanelTutorial, false)->Object().GetAllInChildren<TextLabel>()) {
            if (label->PlainText().find("lets you choose") != std::string::npos)
                return label->Object().Parent()->WorldRect();
        }
        return Rect{};
    }();
    const Rect board = GameCore::Instance()->Board().Area();
    ASSERT_FALSE(paper.IsEmpty());
    EXPECT_TRUE(paper.Intersection(board).IsEmpty());
    // World y grows upwards, so a sheet wholly under the board has its top edge, max.y, below the
    // board's bottom edge, min.y.
    EXPECT_LT(paper.max.y, board.min.y) << "the nearest clear place is under the board";
    // The arrow stands at the screen's anchor beside the bullseye button, not at the board.
    const Ref<SceneObject> arrow = TutorialManager::Panel().LeftArrow;
    EXPECT_TRUE(arrow->IsActive());
    EXPECT_NEAR(arrow->Position().x, UIWrapper::GetGameplayUI()->PositionLeftArrowStep6->Position().x, 0.01f);
    EXPECT_NEAR(arrow->Position().y, UIWrapper::GetGameplayUI()->PositionLeftArrowStep6->Position().y, 0.01f);
    player.Tap("Continue");
    EXPECT_TRUE(TutorialManager::IsDone(TutBullseye));
}

TEST_F(Tutorial, PlayStandsLowerExactlyWhileTheDailyButtonIsHidden)
{
    const MainMenuBtnHelper& home = *UIWrapper::GetMainMenuBtnHelper();
    // The daily button is hidden at this point, so this is the lowered height, and the refresh
    // that follows must not lower the button a second time.
    const float lowered = home.BtnGamePlay->AnchoredPosition().y;
    GameE().BackendUpdateDataCloud();
    EXPECT_EQ(home.BtnGamePlay->AnchoredPosition().y, lowered);

    Profile().SetCurrentLevel(13);
    GameE().BackendUpdateDataCloud();
    const bool hasGallery = UIWrapper::HasView(UIType::DailyChallengeGallery);
    EXPECT_EQ(home.BtnDailyChallenge->IsActiveSelf(), hasGallery);
    // With the gallery view present, level 13 shows the daily button and play stands 170 higher.
    // Without that view the daily button stays hidden and the height must not change.
    EXPECT_FLOAT_EQ(home.BtnGamePlay->AnchoredPosition().y, lowered + (hasGallery ? 170 : 0));
}

} // namespace
} // namespace quorvel
