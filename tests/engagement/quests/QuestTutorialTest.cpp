/*
 * Checks the pointing-hand tutorials of the overlapping quests: the introduction of the quest
 * button, the first claim and the first completed quest. A test stores a quest day if it needs
 * one, and StartWithout then marks chosen lessons as unseen and relaunches the game at level 16.
 * From there the player's taps should end a tutorial, and the test looks at the view's target, the
 * manager's tutorial flag, the sequence queue and the stored keys. Storage has to be written
 * before the relaunch, while lessons that entering a level marks as seen have to be cleared again
 * after entering.
 */
#include "engagement/quests/MissionManager.h"
#include "engagement/quests/UIMissionPanelVarB.h"
#include "engagement/quests/UITutorialMissionVarB.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "game/wheel/SwipeInput.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/level_complete/SideButtons.h"
#include "ui/tutorial/TutorialManager.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using namespace MissionConfig;

/// Not one of level 16's words, but a word: a bonus word there.
constexpr auto BonusWord = "VINE";

// Fixture that records the reported tutorial steps in `steps` and offers the few stored states
// that the tests start from.
class QuestTutorialTest : public GameTest {
protected:
    QuestTutorialTest()
    {
        device.Wait(5);
        GameE().TutorialDynamicStep.Add(owner, [this](int, const std::string& step) { steps.push_back(step); });
    }

    /// A player of the overlapping quests at level 16, who has not seen `unseen`, in a new run.
    void StartWithout(std::initializer_list<const char*> unseen)
    {
        Preferences::SetInt(RemoteMissionVar, 2);
        ReachLevel(player, 16);
        UserProfile::Instance()->SetHighestLevel(16);
        // Cleared only after the player has been brought to level 16, and just before the
        // checkpoint, so that the new run loads these lessons as unseen.
        for (const char* key : unseen)
            TutorialManager::SetKeyInt(key, 0);
        GameE().BackendUpdateDataCloud();
        Saves::RequestCheckpoint();
        device.Close();
        device.Launch();
        device.Wait(5);
        // Added once more for the new run. The one test that reads the list uses Contains, so it
        // does not depend on how often a step was recorded.
        GameE().TutorialDynamicStep.Add(owner, [this](int, const std::string& step) { steps.push_back(step); });
    }

    static MissionManager& Manager() { return *MissionManager::Instance(); }
    static Ref<UITutorialMissionVarB> Tutorial()
    {
        // The view is looked up at each call and can be missing before its first opening, so a
        // test that is not sure of it checks the result for null first.
        return UIWrapper::GetUI<UITutorialMissionVarB>(UIType::TutorialMissionVarB);
    }

    /// Today's overlapping quests with the level wins one short of the fifth quest's 10.
    static void StoreOneWinShort()
    {
        Preferences::SetInt(CurrentMissionKey, 2);
        Preferences::SetInt(CurrentMissionSetIndexKey, 0);
        // The fifth entry stands at 9, so a single win brings it to 10 and finishes that quest at
        // the very end of a level.
        Preferences::SetString(MissionValueVarBKey, "0;0;0;0;9;");
        Preferences::SetString(MissionValueCollectedVarBKey, "1;1;1;1;1;");
        Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    }

    /// In level 16, with the first-completed-quest tutorial not yet seen.
    void EnterUnseen()
    {
        EnterLevel(player, 16);
        // Entering marks the lessons as seen, this one too.
        TutorialManager::SetKeyInt(DailyQuestVarBCompleteKey, 0);
    }

    // Tells whether the letter wheel takes input, which a tutorial must give back when it ends.
    static bool IsWheelLive() { return GameCore::Instance()->Swipe().Object().IsActive(); }

    std::vector<std::string> steps;
};

TEST_F(QuestTutorialTest, TheQuestButtonIsIntroducedOnceAndItsTapEndsOnlyItsOwnQueueEntry)
{
    StartWithout({FirstTimeTutorialButtonMissionVarBKey});
    player.Expect("Daily Quest Unlocked");
    player.Expect("Tap here to see all quests.");
    EXPECT_TRUE(Manager().IsTutorialMission());
    EXPECT_TRUE(SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::Mission));
    // The back key does nothing while it shows.
    player.Press(Key::Escape);
    // Gives a wrong reaction to the key time to show, either the tutorial closing or the quit
    // popup opening.
    device.Wait(0.5f);
    player.Expect("Daily Quest Unlocked");
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupQuitGame));

    // One tap does two things: it ends the tutorial and, as the button normally would, opens the
    // quest list.
    player.Tap("Quests");
    player.ExpectNo("Daily Quest Unlocked");
    player.Expect("Daily Quests");
    EXPECT_FALSE(Manager().IsTutorialMission());
    EXPECT_EQ(Preferences::GetInt(FirstTimeTutorialButtonMissionVarBKey), 1);
    EXPECT_THAT(steps, testing::Contains("daily_quest_first_open"));
    // The tutorial's own entry has left the queue although the list it opened is still on screen.
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::Mission));

    // The view that its end closed opens again for the next tutorial of the run.
    player.Tap("Close");
    EnterUnseen();
    // Called directly, in place of a quest reaching its target, to bring up the second tutorial in
    // the same view.
    Manager().SetupTutorialVarBCompleted();
    player.Expect("First Quest Completed");
    player.Tap("Quests");
    player.ExpectNo("First Quest Completed");

    // A new run shows whether the seen mark was stored and not just kept in memory.
    device.Close();
    device.Launch();
    device.Wait(5);
    player.ExpectNo("Daily Quest Unlocked");
}

TEST_F(QuestTutorialTest, TheFirstClaimPointsAtTheFirstFinishedRow)
{
    Preferences::SetInt(CurrentMissionKey, 2);
    Preferences::SetInt(CurrentMissionSetIndexKey, 0);
    // The second and fourth quests are finished, so there are two rows to choose from and the hand
    // has to take the upper one.
    Preferences::SetString(MissionValueVarBKey, "0;50;0;50;0;");
    Preferences::SetString(MissionValueCollectedVarBKey, "1;2;1;2;1;");
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    StartWithout({FirstTimeTutorialClaimMissionVarBKey});
    player.Tap("Quests");
    device.Wait(1);
    const auto panel = UIWrapper::GetUI<UIMissionPanelVarB>(UIType::UIMissionPanelVarB);
    ASSERT_TRUE(panel && Tutorial());
    EXPECT_TRUE(Tutorial()->Object().IsActive());
    // Rows()[1] is the second row, the first finished one from the top; its button is named
    // QuestCollect2 because the names count from 1.
    EXPECT_EQ(Tutorial()->Target(), Ref<SceneObject>(panel->Rows()[1]->Object()));
    EXPECT_TRUE(Manager().IsTutorialMission());

    player.Tap("QuestCollect2");
    // Tapping the row's button already ends the tutorial; the Collect tap below only confirms the
    // reward.
    EXPECT_FALSE(Tutorial()->Object().IsActive());
    EXPECT_EQ(Preferences::GetInt(FirstTimeTutorialClaimMissionVarBKey), 1);
    EXPECT_FALSE(Manager().IsTutorialMission());
    player.Tap("Collect");
    device.Wait(2);
    // The status is read after the coins have had two seconds to land, since the quest counts as
    // collected only then.
    EXPECT_EQ(Manager().GetAllMissionQuest().MissionItems[1]->Status, MissionStatus::Collected);
}

TEST_F(QuestTutorialTest, AQuestCompletedInPlayIsShownOnTheGameplayButtonAndEndsThere)
{
    StartWithout({DailyQuestVarBCompleteKey});
    EnterLevel(player, 16);
    // Entering marks the lessons as seen, this one too.
    TutorialManager::SetKeyInt(DailyQuestVarBCompleteKey, 0);
    // A quest reaching its target in the middle of the level.
    Manager().SetupTutorialVarBCompleted();
    player.Expect("First Quest Completed");
    // Read while the tutorial shows, to prove that it has hold of a button; after the tap the
    // target has to be empty again.
    const Ref<SceneObject> shownOn = Tutorial()->Target();
    ASSERT_TRUE(shownOn);
    player.Tap("Quests");
    player.ExpectNo("First Quest Completed");
    EXPECT_EQ(Preferences::GetInt(DailyQuestVarBCompleteKey), 1);
    // It was shown at once, so nothing may be left waiting for the next level's start.
    EXPECT_EQ(Preferences::GetInt(DailyQuestCompleteKeyWaiting), 0);
    // It gave back the button it was lifted on, and nothing else.
    EXPECT_FALSE(Tutorial()->Target());
    EXPECT_FALSE(Manager().IsTutorialMission());
    player.Expect("Daily Quests");
}

TEST_F(QuestTutorialTest, AQuestCompletedByALevelsLastWordPointsAtTheLevelCompleteButtonFourSecondsOn)
{
    // Stored before StartWithout, whose relaunch loads it; the win below then completes the fifth
    // quest.
    StoreOneWinShort();
    StartWithout({DailyQuestVarBCompleteKey});
    EnterUnseen();
    SolveLevel(player);
    player.Expect("COMPLETE");
    // The two waits enclose the four-second delay: after two seconds nothing may show, and after
    // five the tutorial must be there.
    device.Wait(2);
    player.ExpectNo("First Quest Completed");
    device.Wait(3);
    player.Expect("First Quest Completed");
    player.Expect("Tap here to get reward");
    ASSERT_TRUE(Tutorial()->Target());
    EXPECT_TRUE(Tutorial()->Target()->IsActive());
    // What it points at is the level-complete popup's button: the gameplay screen's is behind that popup.
    EXPECT_TRUE(Tutorial()->Target()->GetInParents<SideButtons>());
    // The back key may close neither the tutorial nor the level-complete popup beneath it.
    player.Press(Key::Escape);
    device.Wait(0.5f);
    player.Expect("First Quest Completed");
    player.Expect("COMPLETE");

    player.Tap("Quests");
    player.ExpectNo("First Quest Completed");
    player.Expect("Daily Quests");
    EXPECT_EQ(Preferences::GetInt(DailyQuestVarBCompleteKey), 1);
    EXPECT_FALSE(Manager().IsTutorialMission());
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::Mission));

    // The next level plays: the wheel is live again.
    player.Tap("Close");
    player.Tap("Next");
    player.Expect("LEVEL 17");
    // Solving the next level is the proof that the wheel accepts swipes again.
    SolveLevel(player);
}

TEST_F(QuestTutorialTest, ATutorialLeftWaitingShowsAtTheNextLevelStart)
{
    // Far from every target: level 16 completes none.
    Preferences::SetInt(CurrentMissionKey, 2);
    Preferences::SetInt(CurrentMissionSetIndexKey, 0);
    Preferences::SetString(MissionValueVarBKey, "0;0;0;0;0;");
    Preferences::SetString(MissionValueCollectedVarBKey, "1;1;1;1;1;");
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    StartWithout({DailyQuestVarBCompleteKey});
    EnterUnseen();
    // As the daily puzzle's last word leaves it.
    Preferences::SetInt(DailyQuestCompleteKeyWaiting, 1);
    SolveLevel(player);
    // The waiting tutorial stays away at the end of this level and comes with the start of level
    // 17.
    player.ExpectNo("First Quest Completed");
    player.Tap("Next");
    player.Expect("LEVEL 17");
    player.Expect("First Quest Completed");
    EXPECT_TRUE(Manager().IsTutorialMission());
    player.Tap("Quests");
    // Ending the tutorial clears the waiting mark and sets the seen mark; if the first stayed, the
    // tutorial would be due again at a later start.
    EXPECT_EQ(Preferences::GetInt(DailyQuestCompleteKeyWaiting), 0);
    EXPECT_EQ(Preferences::GetInt(DailyQuestVarBCompleteKey), 1);
}

TEST_F(QuestTutorialTest, AQuestCompletedWithTheFirstBonusWordWaitsForItsLesson)
{
    // The third quest counts bonus words: the first one completes it and brings the game's own lesson.
    Preferences::SetInt(CurrentMissionKey, 2);
    Preferences::SetInt(CurrentMissionSetIndexKey, 0);
    // The third quest stands at 24, one short of its target of 25, so a single bonus word finishes
    // it.
    Preferences::SetString(MissionValueVarBKey, "0;0;24;0;0;");
    Preferences::SetString(MissionValueCollectedVarBKey, "1;1;1;1;1;");
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    StartWithout({DailyQuestVarBCompleteKey});
    EnterUnseen();
    // Entering the level has marked this lesson as seen too, so it is cleared here for the bonus
    // word to bring it up.
    TutorialManager::SetKeyInt(PlayerPrefKey::TutBonusWords, 0);
    player.Swipe(BonusWord);
    player.Expect("Bonus words you find go");
    ASSERT_EQ(Manager().GetAllMissionQuest().MissionItems[2]->Status, MissionStatus::Done);
    // Long enough to show that the tutorial waits for the lesson to be dismissed and is not just
    // on its way.
    device.Wait(3);
    player.ExpectNo("First Quest Completed");
    player.Tap("Continue");
    player.ExpectNo("Bonus words you find go");
    player.Expect("First Quest Completed");
    player.Tap("Quests");
    player.Expect("Daily Quests");
    player.Tap("Close");
    // Two views in a row have held the player up, so the wheel is checked before the level is
    // solved.
    EXPECT_TRUE(IsWheelLive());
    SolveLevel(player);
}

TEST_F(QuestTutorialTest, TheDriversSolveGetsPastTheHandInPlay)
{
    StartWithout({DailyQuestVarBCompleteKey});
    EnterUnseen();
    Manager().SetupTutorialVarBCompleted();
    player.Expect("First Quest Completed");
    // SolveLevel has to cope with the open tutorial by itself; the stored mark below shows that it
    // ended it properly.
    SolveLevel(player);
    EXPECT_EQ(Preferences::GetInt(DailyQuestVarBCompleteKey), 1);
}

TEST_F(QuestTutorialTest, TheClaimsHandGoesWithThePanelAndComesBackWithIt)
{
    Preferences::SetInt(CurrentMissionKey, 2);
    Preferences::SetInt(CurrentMissionSetIndexKey, 0);
    Preferences::SetString(MissionValueVarBKey, "5;0;0;0;0;");
    Preferences::SetString(MissionValueCollectedVarBKey, "2;1;1;1;1;");
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    StartWithout({FirstTimeTutorialClaimMissionVarBKey});
    player.Tap("Quests");
    // Closed before the hand came.
    player.Tap("Close");
    // Time in which a hand still pending from the closed panel would appear.
    device.Wait(1);
    EXPECT_FALSE(Manager().IsTutorialMission());
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::TutorialMissionVarB));

    // The lesson was not shown, so it is still unseen and the next opening of the panel starts it
    // again.
    player.Tap("Quests");
    device.Wait(1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::TutorialMissionVarB));
    EXPECT_TRUE(Manager().IsTutorialMission());
    // The back key leaves the panel and its hand as they are.
    player.Press(Key::Escape);
    device.Wait(0.5f);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UIMissionPanelVarB));
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::TutorialMissionVarB));
    // Only tapping the finished row's button completes the lesson: it stores the seen mark and
    // closes the hand's view.
    player.Tap("QuestCollect1");
    EXPECT_EQ(Preferences::GetInt(FirstTimeTutorialClaimMissionVarBKey), 1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::TutorialMissionVarB));
}

} // namespace
} // namespace quorvel
