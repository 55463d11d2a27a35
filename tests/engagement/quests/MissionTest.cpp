/*
 * Checks the daily quests by driving whole runs of the game: a simulated device launches, closes
 * and kills it, and a simulated player taps and solves levels. A test usually writes a quest day
 * into Preferences, then StartAt sets variant and level, requests a checkpoint and relaunches, so
 * that MissionManager builds its state from storage. The test then plays or taps and compares the
 * manager's quests, the stored keys, the coins and the open views. Order matters throughout: the
 * quest type is settled when a run starts its missions, so a variant written later has no effect
 * until the next such start.
 */
#include "engagement/quests/MissionManager.h"
#include "engagement/quests/QuestShortcuts.h"
#include "engagement/quests/UIButtonMission.h"
#include "engagement/quests/UIMissionPanelVarB.h"
#include "engagement/quests/UIQuestItem.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/NotificationPort.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "platform/local/DesktopNotifications.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using namespace MissionConfig;

/// A system that asks the player before the game may post notifications, and has not asked yet.
struct AskingSystem : Notifications {
    // Reports exactly the level from which permission has to be asked, the lowest value that makes
    // the game put the question to the player.
    std::optional<SystemVersionFields> SystemVersion() const override
    {
        return SystemVersionFields{.numbers = {{"SDK_INT", DesktopNotifications::AsksPermissionLevel}}};
    }
};

// Fixture for a game that has already finished its first start. Quest state lives in Preferences
// and in singletons, so the helpers here change storage first and relaunch afterwards.
class MissionTest : public GameTest {
protected:
    // The first run needs this time to get through its start and store the served variant; a test
    // that wrote its own variant earlier could have it overwritten.
    MissionTest() { device.Wait(5); }

    /// A player at `level` whose configuration names `variant`, in a new run.
    void StartAt(int level, int variant)
    {
        // Written before the relaunch because the running game does not change its quest type when
        // this value changes.
        Preferences::SetInt(RemoteMissionVar, variant);
        ReachLevel(player, level);
        UserProfile::Instance()->SetHighestLevel(level);
        UserProfile::Instance()->SetCurrentLevel(level);
        GameE().BackendUpdateDataCloud();
        // The checkpoint comes after the variant, level and profile are set and before the game
        // closes, so that the new run loads all of them.
        Saves::RequestCheckpoint();
        Relaunch();
    }

    /// The consecutive quests' first day, begun today, at `level`: the run's fetch has stored what the server serves,
    /// and the day keeps the consecutive quests.
    void StartTheConsecutiveQuestsTodayAt(int level)
    {
        // The stored type and today's date must be there before StartAt relaunches: the new run
        // then finds a day already under way instead of starting one of its own.
        Preferences::SetInt(CurrentMissionKey, 1);
        Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
        StartAt(level, 1);
        Settle(player);
        // Settling lets the run's fetch replace the variant with the served one, so 1 is put back.
        // A test that later calls StartMissionAfterFetch would otherwise change over to another
        // kind of quests.
        Preferences::SetInt(RemoteMissionVar, 1);
    }

    void Relaunch()
    {
        // An orderly close, unlike the Kill that the tests on lost runs use. The wait gives the
        // new run time to set up its quests before they are read.
        device.Close();
        device.Launch();
        device.Wait(5);
    }

    static MissionManager& Manager() { return *MissionManager::Instance(); }
    // The index counts from 0 and is checked by at(), so a list that is too short throws instead
    // of reading past its end. Call this again after a relaunch rather than keeping the reference,
    // as the new run builds its own quests.
    static MissionItem& Quest(int i) { return *Manager().GetAllMissionQuest().MissionItems.at(std::size_t(i)); }
};

TEST_F(MissionTest, TheServedVariantStartsAtTheNextRunWithTheFirstSet)
{
    // A new player's run stores what the configuration serves.
    EXPECT_EQ(Preferences::GetInt(RemoteMissionVar), 2);
    // The variant is stored by now, yet this run stays without quests: a served variant counts
    // from the next start on.
    EXPECT_EQ(Manager().CurrentMissionType(), MissionType::None);
    StartAt(16, 2);
    EXPECT_EQ(Manager().CurrentMissionType(), MissionType::Var_B_Overlapping);
    EXPECT_TRUE(Manager().IsMissionRunning());
    EXPECT_EQ(Manager().IndexMissionSet(), 0);
    ASSERT_EQ(Manager().GetAllMissionQuest().MissionItems.size(), 5U);
    EXPECT_EQ(Quest(0).Text(), "Find 5 words containing \n3 letters.");
    EXPECT_EQ(Preferences::GetInt(CurrentMissionKey), 2);
}

// Whatever a quest's text, count and button, the bars of the list start at one place and have one length.
TEST_F(MissionTest, TheBarsOfTheQuestListLineUp)
{
    StartAt(30, 2);
    // The two strings give the rows different looks: the first is finished and waits to be
    // collected (2), the second is collected (3), the others are still open (1). Counts of one and
    // two digits vary the text widths as well.
    Preferences::SetString(MissionValueVarBKey, "15;3;20;30;0;");
    Preferences::SetString(MissionValueCollectedVarBKey, "2;3;1;1;1;");
    Relaunch();
    UIWrapper::OpenUI(UIType::UIMissionPanelVarB);
    device.Wait(1.5f);

    const auto rows =
        UIWrapper::GetUI<UIMissionPanelVarB>(UIType::UIMissionPanelVarB)->Object().GetAllInChildren<UIQuestItem>();
    ASSERT_GE(rows.size(), 5u);
    // The first row is the measure for the rest. The tolerance of 0.01 allows for float rounding,
    // while a shift caused by a longer text would exceed it.
    const Rect first = rows.front()->ProcessBarQuest->Object().WorldRect();
    for (const Ref<UIQuestItem>& row : rows) {
        const Rect bar = row->ProcessBarQuest->Object().WorldRect();
        EXPECT_NEAR(bar.min.x, first.min.x, 0.01f) << row->TxtQuestDes->Text();
        EXPECT_NEAR(bar.Width(), first.Width(), 0.01f) << row->TxtQuestDes->Text();
    }
}

TEST_F(MissionTest, PlayingALevelCountsItsWordsAndItsWin)
{
    StartAt(16, 2);
    EnterLevel(player, 16);
    SolveLevel(player);
    device.Wait(2);
    // Which of the two quests moves depends on the words in the level, so only their sum has to be
    // above zero.
    const int threeLetters = Quest(0).CurrentValue();
    EXPECT_GT(threeLetters + Quest(3).CurrentValue(), 0);
    // The fifth quest counts won levels, so one solved level takes it from 0 to exactly 1.
    EXPECT_EQ(Quest(4).CurrentValue(), 1) << "the win";
}

TEST_F(MissionTest, WithoutAVariantAQuestButtonThatIsShownHidesItself)
{
    StartAt(16, 0);
    ASSERT_EQ(Manager().CurrentMissionType(), MissionType::None);
    // The home screen's button, which a player would see.
    const auto buttons = Scene::Root().GetAllInChildren<UIButtonMission>();
    ASSERT_FALSE(buttons.empty());
    for (const Ref<UIButtonMission>& button : buttons) {
        // Asks outright for the button to be shown, which is the case where it has to hide by
        // itself because there is no quest type.
        button->EnableButton(true, false);
        const Ref<SceneObject> quests = button->Object().Find("Quests");
        ASSERT_TRUE(quests);
        // It is enough that the object or its direct parent is switched off. Only their own flags
        // are read, so a hidden screen further up cannot make this pass.
        EXPECT_FALSE(quests->IsActiveSelf() && quests->Parent()->IsActiveSelf());
    }
}

TEST_F(MissionTest, TheQuestButtonsProgressShowsWholeAboveItsBar)
{
    StartAt(16, 2);
    // An ASSERT inside the lambda leaves only the lambda, so a failure at "home" is recorded and
    // the check at "play" still runs. The label tells the two apart in the output.
    const auto expectWhole = [](const char* where) {
        const auto target = Sight().Find("Quests");
        ASSERT_TRUE(target) << where;
        const Ref<kit::RoundButton> button = target->Object->Get<kit::RoundButton>();
        ASSERT_TRUE(button && button->Caption->Object().IsActive()) << where;
        const Rect caption = button->Caption->Object().WorldRect();
        // The bar is looked up from the button's parent because it is not part of the button
        // itself. Exactly one is required, or the comparison below might measure the wrong bar.
        const auto bars = target->Object->Parent()->GetAllInChildren<kit::ProgressView>();
        ASSERT_EQ(bars.size(), 1U) << where;
        const Rect bar = bars.front()->Object().WorldRect();
        // The y axis points up, so the caption's lower edge has to be above the bar's upper edge.
        // With the bar's top at 40, a caption starting at 41 passes and one starting at 40 fails.
        EXPECT_GT(caption.min.y, bar.max.y)
            << where << ": the caption reaches down to " << caption.min.y << ", the bar up to " << bar.max.y;
    };
    expectWhole("home");
    EnterLevel(player, 16);
    device.Wait(2);
    expectWhole("play");
    // In play the bar keeps clear of the shuffle button below it.
    const auto quests = Sight().Find("Quests");
    const auto shuffle = Sight().Find("Shuffle");
    ASSERT_TRUE(quests && shuffle);
    // The parent's rectangle is used, not the button's own, because the bar belongs to the parent
    // too and is the part nearest to the shuffle button.
    const Rect column = quests->Object->Parent()->WorldRect();
    EXPECT_TRUE(column.Intersection(shuffle->Object->WorldRect()).IsEmpty())
        << "the quest button reaches down to " << column.min.y << ", the shuffle button up to "
        << shuffle->Object->WorldRect().max.y;
}

// Runs the same checks for several served variant numbers; the parameter is the value that StartAt
// stores.
class MissionVariantTest : public MissionTest, public testing::WithParamInterface<int> {};

TEST_P(MissionVariantTest, EachServedVariantPlaysTheTablesFirstSetAndCountsALevel)
{
    const int variant = GetParam();
    StartAt(16, variant);
    // Of the tested numbers, 1 and 4 lead to the consecutive quests, 2 and 5 to the overlapping
    // ones.
    const bool consecutive = variant == 1 || variant == 4;
    ASSERT_EQ(Manager().CurrentMissionType(),
              consecutive ? MissionType::Var_A_Consecutive : MissionType::Var_B_Overlapping);
    ASSERT_TRUE(Manager().IsMissionRunning());
    EXPECT_EQ(Manager().IndexMissionSet(), 0);
    // A separate instance of the tables supplies the expected texts and targets, so the manager's
    // list is compared with the configuration and not with itself.
    MissionSetConfig tables;
    const std::optional<MissionSet> first =
        consecutive ? tables.GetMissionConfigVarA(0) : tables.GetMissionConfigVarBVersion2(0);
    ASSERT_TRUE(first);
    // Held by reference, so that the sum at the end reads the counts as they stand after the
    // level.
    const auto& quests = Manager().GetAllMissionQuest().MissionItems;
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(quests.size(), first->MissionItems.size());
    for (std::size_t i = 0; i < quests.size(); ++i) {
        EXPECT_EQ(quests[i]->Text(), first->MissionItems[i]->Text()) << i;
        EXPECT_EQ(quests[i]->MaxValue, first->MissionItems[i]->MaxValue) << i;
    }

    EnterLevel(player, 16);
    SolveLevel(player);
    device.Wait(2);
    // The variants begin with different quests, so the test asks for some progress in total and
    // not for a certain quest to move.
    int progress = 0;
    for (const auto& quest : quests)
        progress += quest->CurrentValue();
    EXPECT_GT(progress, 0) << "the level's words and its win count";
}

// The value 0 is left out, as it gives no quests and so no table to compare with; other tests here
// cover it.
INSTANTIATE_TEST_SUITE_P(Served, MissionVariantTest, testing::Values(1, 2, 4, 5));

/// Today's overlapping quests as stored, with the first one finished.
void StoreDayVarB(const char* values, const char* statuses, int set = 0)
{
    Preferences::SetInt(CurrentMissionKey, 2);
    Preferences::SetInt(CurrentMissionSetIndexKey, set);
    // Both strings hold one entry per quest, each followed by a semicolon, and entry i of one
    // belongs to entry i of the other. "5;0;0;0;0;" with "2;1;1;1;1;" means that the first quest
    // stands at 5 and is finished, and the other four are untouched.
    Preferences::SetString(MissionValueVarBKey, values);
    Preferences::SetString(MissionValueCollectedVarBKey, statuses);
    // Today's date keeps the stored set in place; an older date would count as a new day and move
    // on to the next set.
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
}

TEST_F(MissionTest, TheProgressOfAWonLevelSurvivesAKill)
{
    StartAt(16, 2);
    EnterLevel(player, 16);
    SolveLevel(player);
    device.Wait(2);
    std::vector<int> before;
    for (int i = 0; i < TotalMissionPerDayVarB; ++i)
        before.push_back(Quest(i).CurrentValue());
    // Makes sure there is something to lose: if the counts were all zero, the comparison after the
    // kill would pass even with nothing stored.
    ASSERT_EQ(before.at(4), 1) << "the win";

    // A kill and not a close, so the counts have to be in storage already and cannot depend on an
    // orderly end of the run.
    device.Kill();
    device.Launch();
    device.Wait(5);
    for (int i = 0; i < TotalMissionPerDayVarB; ++i)
        EXPECT_EQ(Quest(i).CurrentValue(), before.at(std::size_t(i))) << Quest(i).Text();
}

TEST_F(MissionTest, AFinishedQuestIsCollectedOnceAlsoAcrossAKill)
{
    StoreDayVarB("5;0;0;0;0;", "2;1;1;1;1;");
    StartAt(16, 2);
    ASSERT_EQ(Quest(0).Status, MissionStatus::Done);
    const int coins = UserProfile::Instance()->Coin();
    const auto collect = [this] {
        // Goes the player's way: open the list, tap the first row's button, then confirm in the
        // reward view. Row names count from 1, so QuestCollect1 belongs to Quest(0).
        player.Tap("Quests");
        player.Tap("QuestCollect1");
        player.Expect("Quest 1 completed!");
        player.Tap("Collect");
    };
    const auto killAndLaunch = [this] {
        device.Kill();
        device.Launch();
        device.Wait(5);
    };
    // Killed while the coins fly: neither paid nor collected, so it is still there to collect.
    collect();
    // Short enough to fall within the coins' flight; the two seconds of the second round lie after
    // their landing.
    device.Wait(0.2f);
    killAndLaunch();
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins);
    EXPECT_EQ(Quest(0).Status, MissionStatus::Done);

    // Killed once they have landed: paid and collected, together.
    collect();
    device.Wait(2);
    killAndLaunch();
    // Measured from the balance before the first attempt, so a payment from the interrupted round
    // would show up here as a second reward.
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + RewardsMissionVarB[0]);
    EXPECT_EQ(Quest(0).Status, MissionStatus::Collected);
    // Only the first entry has moved, from 2 to 3; collecting one quest leaves the statuses of the
    // others alone.
    EXPECT_EQ(Preferences::GetString(MissionValueCollectedVarBKey), "3;1;1;1;1;");
    player.Tap("Quests");
    device.Wait(1);
    player.ExpectNo("Quest 1 completed!");
    EXPECT_FALSE(UIWrapper::GetUI<UIMissionPanelVarB>(UIType::UIMissionPanelVarB)->Rows()[0]->BtnCollect->IsActive());
}

TEST_F(MissionTest, EachNewDayOfTheOverlappingQuestsTakesTheNextSetAndReportsWhatWasLeft)
{
    StartAt(16, 2);
    ASSERT_EQ(Manager().IndexMissionSet(), 0);
    std::vector<int> unclaimed;
    // The handler writes to a local list, so a quest reported twice would appear in it twice and
    // fail the comparison below.
    GameE().EndQuestNoClaim.Add(owner, [&](int quest, int set, const std::string&) { unclaimed.push_back(quest); });
    // 99 is beyond the third quest's target, so it ends the day finished but not collected. The
    // other quests stay unfinished, which leaves the day's end one quest to report.
    Quest(2).LoadCurrentValue(99);
    Manager().SaveData();

    // Midnight with the game open: the next set, and the first set is not played twice.
    device.SkipDays(1);
    device.Wait(1);
    EXPECT_EQ(Manager().IndexMissionSet(), 1);
    // The quest is reported by its index from 0, so the third quest arrives as 2. The unfinished
    // ones are not reported.
    EXPECT_THAT(unclaimed, testing::ElementsAre(2));
    // The new day is stored whole at once: its date, its set and its fresh statuses.
    EXPECT_EQ(Preferences::GetInt(CurrentMissionSetIndexKey), 1);
    EXPECT_EQ(Preferences::GetString(MissionValueCollectedVarBKey), "1;1;1;1;1;");
    // The stored string holds the time of day too, so only its date part is compared with today.
    EXPECT_EQ(DateTime::Parse(Preferences::GetString(DateTimeStartMissionKey))->Date(), Time::Today());

    // A second midnight shows that the set moves one step per day, 0 to 1 to 2, and does not
    // merely leave the first set.
    device.SkipDays(1);
    device.Wait(1);
    EXPECT_EQ(Manager().IndexMissionSet(), 2);
}

TEST_F(MissionTest, StoredIndicesOutsideTheTablesAreBroughtIn)
{
    // Each part is out of bounds in its own way: three values for five quests, the statuses 9 and
    // -4, and set 99. The run still has to come up with the last set and five quests.
    StoreDayVarB("1;2;3;", "9;-4;1;", 99);
    StartAt(16, 2);
    EXPECT_TRUE(Manager().IsMissionRunning());
    EXPECT_EQ(Manager().IndexMissionSet(), MissionConfig::TotalMissionSetVarB - 1);
    EXPECT_EQ(Manager().GetAllMissionQuest().MissionItems.size(), 5U);
}

TEST_F(MissionTest, AChangeOfVariantStartsAfreshAndTheNoResetFormsKeepTheDay)
{
    StartAt(16, 1);
    ASSERT_EQ(Manager().CurrentMissionType(), MissionType::Var_A_Consecutive);
    // A count of 3 is the mark to look for: it survives if the day is kept and is gone if the
    // quests start afresh.
    Quest(0).SetCurrentValue(3);
    Manager().SaveData();

    // From 1 to 4 the type stays consecutive, so the count is kept and the stored type remains 1.
    Preferences::SetInt(RemoteMissionVar, 4);
    Relaunch();
    EXPECT_EQ(Manager().CurrentMissionType(), MissionType::Var_A_Consecutive);
    EXPECT_EQ(Quest(0).CurrentValue(), 3);
    EXPECT_EQ(Preferences::GetInt(CurrentMissionKey), 1);

    // From 4 to 2 the type itself changes, so the old day is dropped: the first overlapping set
    // begins and the stored type becomes 2.
    Preferences::SetInt(RemoteMissionVar, 2);
    Relaunch();
    EXPECT_EQ(Manager().CurrentMissionType(), MissionType::Var_B_Overlapping);
    EXPECT_EQ(Manager().IndexMissionSet(), 0);
    EXPECT_EQ(Preferences::GetInt(CurrentMissionKey), 2);

    Preferences::SetInt(RemoteMissionVar, 0);
    Relaunch();
    EXPECT_EQ(Manager().CurrentMissionType(), MissionType::None);
    EXPECT_FALSE(Manager().IsMissionRunning());
}

TEST_F(MissionTest, AFinishedConsecutiveQuestIsOfferedOverTheLevelCompletePopup)
{
    Preferences::SetInt(CurrentMissionKey, 1);
    // Set 1 is stored instead of set 0 because its first quest can be finished quickly and by
    // winning alone.
    Preferences::SetInt(CurrentMissionSetIndexKey, 1);
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    StartAt(16, 1);
    // Set 1 begins with two levels to complete.
    ASSERT_EQ(Quest(0).Type, QuestType::Complete_level);
    // Only the first of the two levels goes through PlayLevels. That helper collects finished
    // quests as it plays on, so the deciding level is solved directly and the panel stays open for
    // the checks.
    PlayLevels(player, 1);
    player.Tap("Next");
    SolveLevel(player);
    EXPECT_TRUE(Manager().IsQuestMissionVarADone());
    const int coins = UserProfile::Instance()->Coin();
    player.Expect("QUEST 1/7");
    // The level-complete popup stays open under the quest panel, and the panel runs as the Mission
    // entry of the sequence queue.
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew));
    EXPECT_TRUE(SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::Mission));
    player.Tap("Collect");
    device.Wait(2);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + RewardsMissionVarA[0]);
    // The index counts from 0 while the panel's title counts from 1: after "QUEST 1/7" is
    // collected the index is 1, in memory and in storage.
    EXPECT_EQ(Manager().GetIndexMissionVarA(), 1);
    EXPECT_EQ(Preferences::GetInt(CurrentMissionIndexKey), 1);
    player.Tap("OK");
    // Closing the panel has to take its entry out of the queue, otherwise whatever is queued
    // behind it would keep waiting.
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::Mission));
    player.Tap("Next");
    device.Wait(3);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIMissionPanelVarA));
}

TEST_F(MissionTest, ThePanelThatPlayOpensHoldsTheNotificationPromptBackUntilItCloses)
{
    StartTheConsecutiveQuestsTodayAt(16);
    ASSERT_EQ(Manager().CurrentMissionType(), MissionType::Var_A_Consecutive);
    // The prompt must not have been shown before, or its absence below would prove nothing.
    ASSERT_FALSE(Port<NotificationPort>().IsFirstSoftPNShown());
    // Put in place before Play is tapped, because the level's start is what looks at the system's
    // version and decides to ask.
    Platform().notifications = std::make_shared<AskingSystem>();
    // Past level 11 and never asked: the level's start asks whether notifications may come, through the queue.
    player.Tap("Play");
    player.WaitUntil([] { return GameCore::IsInAP && !GameCore::Instance()->isMenuAnimationRunning; },
                     "the level did not start");
    // The extra time shows that the prompt is really held back and not just slow to appear.
    device.Wait(2);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UIMissionPanelVarA));
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UISoftPNPermission));
    EXPECT_TRUE(SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::SoftPNPermission));
    EXPECT_TRUE(SequenceFunctionMgr::Instance()->IsRunningFunc(SeqFuncType::Mission));
    // Closing the panel ends the running Mission entry and lets the queue go on.
    player.Tap("OK");
    // The level's offer came meanwhile too: it waits for the panel, and the prompt, behind every other kind, for it.
    DeclineOffer(player);
    player.WaitUntil([] { return UIWrapper::IsUIOpening(UIType::UISoftPNPermission); }, "nothing asked");
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIMissionPanelVarA));
    player.Tap("Later");
    EXPECT_FALSE(SequenceFunctionMgr::Instance()->IsQueuedFunc(SeqFuncType::Mission));
}

TEST_F(MissionTest, BoostersUsedInTwoLevelsCompleteTheBoosterQuest)
{
    Preferences::SetInt(CurrentMissionKey, 1);
    Preferences::SetInt(CurrentMissionSetIndexKey, 2);
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    StartAt(16, 1);
    // Set 2 begins with boosters used in two levels.
    ASSERT_EQ(Quest(0).Type, QuestType::Booster_level);
    ASSERT_EQ(Quest(0).MaxValue, 2);
    // Three free hints match the three taps below: two in the first level and one in the next.
    UserProfile::Instance()->NumberHintFree() = 3;
    // Play opens the day's quest first.
    EnterLevel(player, 16);
    player.Expect("Use boosters in 2 levels.");
    player.Tap("OK");
    // The level's offer waits for the panel.
    DeclineOffer(player);
    player.Tap("Hint");
    device.Wait(1);
    EXPECT_EQ(Quest(0).CurrentValue(), 1);
    // The same booster again in the same level: the quest counts levels in which boosters were
    // used, not uses, so the count stays at 1.
    player.Tap("Hint");
    device.Wait(1);
    EXPECT_EQ(Quest(0).CurrentValue(), 1) << "a level counts once";
    SolveLevel(player);
    player.Tap("Next");
    player.WaitUntil([] { return GameCore::IsInAP && !GameCore::Instance()->isMenuAnimationRunning; },
                     "the next level did not start");
    DeclineOffer(player);
    // Winning the level adds nothing to this quest; it still stands at 1 of 2.
    EXPECT_FALSE(Manager().IsQuestMissionVarADone());
    player.Tap("Hint");
    device.Wait(1);
    EXPECT_EQ(Quest(0).CurrentValue(), 2);
    // The second hint has already brought the count to 2, but the quest is offered only once the
    // level ends.
    SolveLevel(player);
    EXPECT_TRUE(Manager().IsQuestMissionVarADone());
    player.Expect("QUEST 1/7");
}

TEST_F(MissionTest, StartingLevel15AgainOnTheSameDayOpensNoPanelThenOrLater)
{
    StartTheConsecutiveQuestsTodayAt(15);
    ASSERT_EQ(Manager().CurrentMissionType(), MissionType::Var_A_Consecutive);
    ASSERT_TRUE(Manager().IsMissionRunning());
    // Level 15 is started again while it is the highest: the day is restored, and no panel comes.
    Manager().HandleCheckMissionFirstTrigger(MissionLevelUnlocked);
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIMissionPanelVarA));
    // A later first set in the same run, as after a restored record that starts the quests afresh, opens none.
    Manager().ResetAllDataInCurrentVariant();
    // Reads the variant again, which is why StartTheConsecutiveQuestsTodayAt puts 1 back after the
    // fetch. With the served value there, this call would start another kind of quests.
    Manager().StartMissionAfterFetch();
    device.Wait(1);
    EXPECT_EQ(Manager().CurrentMissionType(), MissionType::Var_A_Consecutive);
    EXPECT_TRUE(Manager().IsMissionRunning());
    EXPECT_EQ(Manager().IndexMissionSet(), 0);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIMissionPanelVarA));
}

TEST_F(MissionTest, ThePlayersHelperCollectsTheConsecutiveQuestsAsItPlaysOn)
{
    Preferences::SetInt(CurrentMissionKey, 1);
    Preferences::SetInt(CurrentMissionSetIndexKey, 1);
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    StartAt(16, 1);
    const int coins = UserProfile::Instance()->Coin();
    // The first quest needs two levels; the third gives the helper room to collect and carry on.
    // The checks use "at least", since further progress or other coins may come along the way.
    PlayLevels(player, 3);
    EXPECT_GE(Manager().GetIndexMissionVarA(), 1);
    EXPECT_GE(UserProfile::Instance()->Coin(), coins + RewardsMissionVarA[0]);
}

TEST_F(MissionTest, TheConsecutivePanelsFirstOpeningIsReportedOnceWhateverBelowOneWasStored)
{
    StartTheConsecutiveQuestsTodayAt(16);
    ASSERT_EQ(Manager().CurrentMissionType(), MissionType::Var_A_Consecutive);
    // Any value below one has to count as never opened. From -1 the first opening reports the step
    // and stores 1, so the second stays silent; merely adding one would give 0 and report twice.
    Preferences::SetInt(FirstTimeOpenUIMissionVarAKey, -1);
    std::vector<std::string> steps;
    GameE().TutorialDynamicStep.Add(owner, [&steps](int, const std::string& step) { steps.push_back(step); });
    for (int opening = 0; opening < 2; ++opening) {
        UIWrapper::OpenUIMissionPanelVarA(false, {});
        EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UIMissionPanelVarA));
        UIWrapper::CloseUI(UIType::UIMissionPanelVarA);
        device.Wait(1);
    }
    EXPECT_EQ(std::ranges::count(steps, "daily_quest_first_open"), 1);
    EXPECT_EQ(Preferences::GetInt(FirstTimeOpenUIMissionVarAKey), 1);
}

/// A consecutive quest day whose current quest, the first, has reached its target, with its panel in reward mode.
class ConsecutiveRewardTest : public MissionTest {
protected:
    // The order matters: the day is stored before the run starts, the start's own views are
    // cleared away, and only then is the quest finished and its panel opened.
    ConsecutiveRewardTest()
    {
        Preferences::SetInt(CurrentMissionKey, 1);
        Preferences::SetInt(CurrentMissionSetIndexKey, 1);
        Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
        StartAt(16, 1);
        // What the run's start brings, such as the daily reward, goes first.
        Settle(player);
        // The run's fetch has stored what the server serves; this day keeps the consecutive quests.
        Preferences::SetInt(RemoteMissionVar, 1);
        // 99 is far beyond the quest's target of two levels. It is written straight to storage, so
        // the manager sees it only after StartMissionAfterFetch has loaded the day again.
        Preferences::SetInt(CurrentMissionValueVarAKey, 99);
        Manager().StartMissionAfterFetch();
        // The check made at a level's end is what marks the current quest as finished; without it
        // the panel would open without a reward to collect.
        Manager().CheckMissionStatusGameOverVarA();
        GameE().TutorialDynamicStep.Add(owner, [this](int, const std::string& step) { steps.push_back(step); });
        Manager().OpenUIMissionPanelVarA(false, {});
        player.Expect("QUEST 1/7");
        // Read after the start's own rewards are in, so that the tests' differences hold the
        // quest's reward alone.
        coins = UserProfile::Instance()->Coin();
    }

    int coins = 0;
    std::vector<std::string> steps;
};

TEST_F(ConsecutiveRewardTest, AFinishedQuestIsCollectedOnceAlsoAcrossAKill)
{
    // Each run keeps the consecutive quests, whatever the run's fetch stored for the next one.
    const auto keepTheVariant = [] {
        // The checkpoint puts the variant into the save at once, as a kill would otherwise lose it
        // and the next run could start other quests.
        Preferences::SetInt(RemoteMissionVar, 1);
        Saves::RequestCheckpoint();
    };
    const auto killAndLaunch = [this] {
        device.Kill();
        device.Launch();
        device.Wait(5);
        ASSERT_EQ(Manager().CurrentMissionType(), MissionType::Var_A_Consecutive);
    };
    keepTheVariant();
    device.Wait(1);
    // Killed while the coins fly: neither paid nor moved on, so it is still there to collect.
    player.Tap("Collect");
    device.Wait(0.2f);
    killAndLaunch();
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins);
    // The index has to stay at 0 along with the unchanged coins: if only one of them had been
    // saved, the reward would be lost or could be collected twice.
    EXPECT_EQ(Manager().GetIndexMissionVarA(), 0);
    EXPECT_GE(Quest(0).CurrentValue(), Quest(0).MaxValue) << "its progress is kept";

    // The next level end finds it finished again and offers it; killed once the coins have landed.
    keepTheVariant();
    // The relaunch alone does not open the panel again, so a level is won to bring the check that
    // offers the finished quest.
    EnterLevel(player, 16);
    SolveLevel(player);
    player.Expect("QUEST 1/7");
    player.Tap("Collect");
    device.Wait(2);
    killAndLaunch();
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + RewardsMissionVarA[0]);
    EXPECT_EQ(Manager().GetIndexMissionVarA(), 1);
    EXPECT_EQ(Preferences::GetInt(CurrentMissionIndexKey), 1);
    EXPECT_FALSE(Manager().IsQuestMissionVarADone()) << "the next quest starts from nothing";
    // The 99 that finished the first quest must not carry over, or the second would be finished at
    // once.
    EXPECT_LT(Quest(1).CurrentValue(), Quest(1).MaxValue);
}

TEST_F(ConsecutiveRewardTest, AWatchedAdPaysTwiceTheRewardAndMovesToTheNextQuest)
{
    Lifetime ads;
    std::string asked;
    // Reports an ad as ready, so that the panel's ad button leads to a request; the handler below
    // records the request in place of an ad service.
    ServiceE().IsRewardedAdsReady.Add(ads, [] { return true; });
    GameE().ShowRewardedVideoAds.Add(ads, [&](const std::string& where) { asked = where; });
    player.Tap("WatchAd");
    EXPECT_EQ(asked, "reward_dailyquest_x2");
    // Plays the ad service's part by raising the event that says the ad was watched to its end.
    ServiceE().OnRewardVideoRewarded("", "", 0);
    // A second answer, as for another view's ad, pays nothing more.
    ServiceE().OnRewardVideoRewarded("", "", 0);
    device.Wait(2);
    // Twice the reward in total: the ad's payment replaces the single one and is not added to it,
    // and the second answer leaves no trace.
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + 2 * RewardsMissionVarA[0]);
    EXPECT_EQ(Manager().GetIndexMissionVarA(), 1);
    EXPECT_EQ(std::ranges::count(steps, "Rewarded_Ads_Daily_Quest"), 1);
    EXPECT_FALSE(Sight().Find("WatchAd"));
}

TEST_F(ConsecutiveRewardTest, WhenNoAdComesItSaysSoWhileShownAndTheQuestCanStillBeCollected)
{
    // After the failed ad the quest is collected the plain way, so the single reward is paid and
    // not the double one.
    WatchNoAdAndCollect(player);
    device.Wait(2);
    EXPECT_EQ(UserProfile::Instance()->Coin(), coins + RewardsMissionVarA[0]);

    // Once it is closed, another view's failed ad is none of its business.
    player.Tap("OK");
    // The same failure event that brought the message while the panel was open, raised again now
    // that it is closed.
    ServiceE().OnRewardVideoFailedToLoad();
    device.Wait(1);
    player.ExpectNo("There's a problem with loading ads.");
}

} // namespace
} // namespace quorvel
