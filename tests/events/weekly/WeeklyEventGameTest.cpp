/*
 * Drives the weekly event inside a running game on a simulated device, partly by taps of a test
 * player and partly by direct calls to the manager, and checks progress, coins, screens and saved
 * state. The fixture starts in a block event, and a test that needs the mole event skips days and
 * opens the event again. Progress or tokens come first, then a gift or a spin, then waiting time
 * in which screens, flows and animations move on. The ad tests bind a port of their own, which
 * lets them choose when an ad is ready and when it is answered.
 */
#include "engine/canvas/Graphic.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "events/ports/RewardedAdsPort.h"
#include "events/weekly/BoardPieces.h"
#include "events/weekly/WEManager.h"
#include "events/weekly/WEScreens.h"
#include "game/board/BoardGrid.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/play/LevelStatistic.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/PopupQueue.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/home/MainMenuBtnHelper.h"
#include "ui/screens/loading/UILoading.h"

#include <filesystem>
#include <fstream>

namespace quorvel {
namespace {

/// A player past the weekly event's opening level, on the world in the process, whose schedule starts a block event
/// on 4 January 2027 and a mole event a week later.
class WeeklyEventGameTest : public GameTest {
protected:
    // The wait gives the start-up its time before the profile is changed under it.
    void SetUp() override
    {
        device.Wait(5);
        OpenToThePlayer();
    }

    // Puts the player on level 21 with level 20 finished, has the manager look at the schedule
    // again and gives it two seconds to take up the event. Tests repeat the call after skipping
    // days or relaunching, so that the event of the new time is the one they work on.
    void OpenToThePlayer()
    {
        UserProfile& profile = *UserProfile::Instance();
        profile.SetHighestLevel(21);
        profile.SetCurrentLevel(21);
        profile.ForceSetHighestFinishedLevel(20);
        Manager().CheckTimelineEvent();
        device.Wait(2);
    }

    // Fetches the instance on each call. After a relaunch the tests come back here instead of
    // using a reference they took before it.
    static WEManager& Manager() { return *WEManager::Instance(); }
    static const WEPlayingData& Progress() { return Manager().Playing(); }
    static int Coins() { return UserProfile::Instance()->Coin(); }
    /// Everything that a prize of the wheel can add to.
    static int Wealth()
    {
        UserProfile& profile = *UserProfile::Instance();
        // Tokens count only in a mole event. Collected holds blocks in a block event, and counting
        // those would make plain progress look like a prize.
        return profile.Coin() + profile.NumberHintFree() + profile.NumberBulleyesFree() +
               profile.NumberFirecrackFree() + profile.NumberBeesFree() +
               (Manager().IsEventMole() ? Progress().Collected : 0);
    }

    /// The next week's mole event, its intro seen, with the tokens of one spin and the wheel open.
    WEManager& OpenTheWheel()
    {
        device.SkipDays(6);
        OpenToThePlayer();
        WEManager& manager = Manager();
        manager.GetData().PlayingData.OpenedInfoFirstTime = true;
        manager.AddToken(5);
        UIWrapper::OpenUI(UIType::UILuckyWheel);
        device.Wait(1);
        return manager;
    }

    // Starts the game again from what was saved. Callers follow it with OpenToThePlayer and then
    // read the state through Manager() and Progress().
    void Relaunch()
    {
        device.Launch();
        device.Wait(5);
    }
};

TEST_F(WeeklyEventGameTest, ABlockEventIsPlayedThroughOnTheBoardAndPaysEachMilestoneOnce)
{
    WEManager& manager = Manager();
    ASSERT_TRUE(manager.IsPlayingState()) << "the schedule's block event runs from 4 January";
    EXPECT_EQ(Progress().DataId, "we_bee_honey_20270104-0600");
    ASSERT_TRUE(manager.IsAvailableForBlockGameplay());
    EXPECT_TRUE(manager.IsCanShowButton());

    // The player starts on level 21, so three levels lead to the LEVEL 24 that is expected once
    // the event's screens are closed.
    PlayLevels(player, 3);
    EXPECT_GT(Progress().Collected, 0) << "blocks revealed on the board";
    // They fill the first milestone: the button's hint holds the player to it, and it leads to the gift.
    const int coins = Coins();
    player.Tap("WeeklyEvent");
    player.Tap("CollectGift");
    player.Tap("Close");
    player.Expect("LEVEL 24");
    EXPECT_EQ(Progress().Milestone, 1);
    EXPECT_EQ(Coins(), coins + 50);
    EXPECT_TRUE(manager.GetData().IsDynamicBlockRewardReceive()) << "the hint is not shown again";

    // The rest of each milestone, as though played; every gift is paid once, however often it is tapped.
    const int needs[] = {10, 20, 30, 40};
    // Both tables are indexed by milestone. Entry 0 belongs to the gift already collected by taps,
    // so the loop starts at 1.
    const int gifts[] = {50, 100, 150, 300};
    for (int milestone = 1; milestone < 4; ++milestone) {
        // Adds only what is still lacking. If the played levels left 4 blocks toward the second
        // milestone's 20, this adds 16; if they left more than are needed, max turns the negative
        // difference into 0.
        manager.AddBlockProgress(std::max(0, needs[milestone] - manager.GetCurrentCalculatedBlock()));
        ASSERT_TRUE(manager.IsCanEarnRewardOfCurrentMilestone()) << milestone;
        const int before = Coins();
        manager.OnClickBlock_CollectReward();
        manager.OnClickBlock_CollectReward();
        EXPECT_EQ(Coins() - before, gifts[milestone]) << "a second tap pays nothing";
    }
    EXPECT_TRUE(manager.IsOutOfMilestones());
    EXPECT_FALSE(manager.IsAvailableForBlockGameplay()) << "no blocks once every milestone is paid";
    // With the row paid, the text stays at the last milestone's full count instead of starting a
    // new one.
    EXPECT_EQ(manager.GetBlockOverRequiredString(), "40/40");

    // The paid row survives a restart; the restart by ad starts it again, once.
    Relaunch();
    OpenToThePlayer();
    EXPECT_EQ(Progress().Milestone, 4);
    EXPECT_TRUE(Manager().IsCanStillWatchForResetEvent());
    Manager().ApplyWatchAdResetBlockEventSuccess();
    EXPECT_EQ(Progress().Milestone, 0);
    EXPECT_EQ(Progress().Collected, 0);
    EXPECT_EQ(Progress().ResetTimes, 1);
    EXPECT_TRUE(Manager().IsAvailableForBlockGameplay());
    // 100 blocks are 10 + 20 + 30 + 40, so one addition fills the whole row and the four calls
    // below can collect it without further progress.
    Manager().AddBlockProgress(100);
    for (int milestone = 0; milestone < 4; ++milestone)
        Manager().OnClickBlock_CollectReward();
    // The single restart is used and the row is paid a second time, so nothing is left in this
    // occurrence and its button goes too.
    EXPECT_TRUE(Manager().IsOutOfEventCompletely());
    EXPECT_FALSE(Manager().IsCanShowButton());
    Manager().ApplyWatchAdResetBlockEventSuccess();
    EXPECT_EQ(Progress().ResetTimes, 1) << "no restart beyond the type's limit";
}

TEST_F(WeeklyEventGameTest, TheButtonsHintHoldsThePlayerToTheButtonOverTheDarkPanelAndGoesWithTheEvent)
{
    WEManager& manager = Manager();
    // The intro that opened with the button goes first.
    player.Tap("OK");
    device.Wait(1);
    // Ten blocks fill the first milestone. There has to be a gift waiting when the change is
    // announced, or there would be nothing to hint at.
    manager.AddBlockProgress(10);
    bool laterPopupRan = false;
    GameE().OnChangeBlockMilestone();
    // Queued after the announcement, this popup stands behind the hint. Its flag therefore tells
    // when the queue moves on, first past the hint and then past the event's screen.
    QueueLaterPopup([&] { laterPopupRan = true; });
    device.Wait(1.5f);
    const auto hinting = ButtonsShowingTheirHint<UIWeeklyEventIcon>();
    ASSERT_EQ(hinting.size(), 1U) << "the home screen's button shows the hint";
    const Ref<UIWeeklyEventIcon> button = hinting.front();
    const SceneObject& pressable = button->ButtonObj->Object();
    EXPECT_TRUE(button->PanelArrow->IsActive());
    // The Canvas on the button is what the test takes as the sign of lifting. It has to be gone
    // again whenever the hint ends, which the later checks repeat for a tap and for a change of
    // event.
    EXPECT_TRUE(pressable.Get<Canvas>()) << "the button is lifted over the panel";
    // The arrow stands 2.5 units to the right of the button, within a hundredth of a unit.
    EXPECT_LT((button->ObjArrow->Position() - pressable.Position() - Vec2{2.5f, 0}).Length(), 0.01f);
    EXPECT_FALSE(laterPopupRan) << "no popup comes over the hint";
    const auto pressables = Sight().Pressables();
    ASSERT_EQ(pressables.size(), 1U) << "the panel holds the player to the one button: " << Sight().Describe();
    EXPECT_EQ(pressables.front().Object.Get(), &pressable);

    // The button pressed, the hint goes and the gift shows; the queue goes on once the event's screen closes.
    player.Tap("WeeklyEvent");
    device.Wait(1);
    EXPECT_FALSE(button->isTutorial);
    EXPECT_FALSE(button->PanelArrow->IsActiveSelf());
    EXPECT_FALSE(pressable.Get<Canvas>());
    player.Tap("Collect");
    device.Wait(1);
    EXPECT_FALSE(laterPopupRan) << "nothing comes over the event's screen";
    player.Tap("Close");
    device.Wait(1);
    EXPECT_TRUE(laterPopupRan);

    // Raised again, the hint goes when nothing is left to collect, as in the next week's event.
    manager.OnButtonTutorialHint(true);
    device.Wait(1);
    ASSERT_TRUE(button->PanelArrow->IsActiveSelf()) << "the hint, raised again";
    // The manager's clock is set by hand to 12 January, a day into the mole event that starts on
    // the 11th. The block event so runs out while its hint is still raised, with no tap to lower
    // it.
    manager.fixedNow = DateTime(2027, 1, 12, 10);
    // Both the kind and the readiness are waited for, since the checks below are about the new
    // event once it is in place and not about the moment of the change.
    player.WaitUntil([&manager] { return manager.IsEventMole() && manager.IsEventReady(); }, "the next event");
    device.Wait(1.2f);
    EXPECT_FALSE(button->isTutorial);
    EXPECT_FALSE(button->PanelArrow->IsActiveSelf());
    EXPECT_FALSE(pressable.Get<Canvas>());
    EXPECT_TRUE(button->ButtonObj->IsInteractable());

    // Hidden with its event, the button takes its panel with it.
    manager.OnButtonTutorialHint(true);
    device.Wait(1);
    ASSERT_TRUE(button->PanelArrow->IsActiveSelf()) << "the hint, raised again";
    // As a cloud save from before the event's opening level would.
    UserProfile::Instance()->SetHighestLevel(1);
    UserProfile::Instance()->ForceSetHighestFinishedLevel(0);
    ASSERT_FALSE(manager.IsCanShowButton());
    // The announcement that raised the hint earlier now has the opposite effect: the button looks
    // at its state again, finds that it may not show, and hides.
    GameE().OnChangeBlockMilestone();
    device.Wait(0.2f);
    EXPECT_FALSE(pressable.IsActiveSelf());
    EXPECT_FALSE(button->PanelArrow->IsActiveSelf());
}

TEST_F(WeeklyEventGameTest, AHintRaisedWhileTheWheelIsOpenLeavesTheWheelsFlowToTheWheel)
{
    WEManager& manager = OpenTheWheel();
    SequenceFunctionMgr& flows = *SequenceFunctionMgr::Instance();
    ASSERT_TRUE(flows.IsRunningFunc(SeqFuncType::WE)) << "the wheel holds the weekly flow";
    // Merged into the wheel's flow, the hint runs at once, inside it; neither it nor its close ends that flow.
    manager.CheckClaimTutorialForButtonMole();
    device.Wait(1);
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::WE));
    manager.OnButtonTutorialHint(false);
    EXPECT_TRUE(flows.IsRunningFunc(SeqFuncType::WE));
    // Its lesson holds the player to the spin; the wheel closed all the same, as by the back key, ends it.
    UIWrapper::CloseUI(UIType::UILuckyWheel);
    device.Wait(1);
    EXPECT_FALSE(flows.IsRunningFunc(SeqFuncType::WE));
}

TEST_F(WeeklyEventGameTest, TheWheelOpenedWhileAnotherFlowHoldsTheQueueLeavesNoClaimBehindWhenItCloses)
{
    device.SkipDays(6);
    OpenToThePlayer();
    Manager().GetData().PlayingData.OpenedInfoFirstTime = true;
    // What the new week brought by itself answered, another feature's flow holds the queue.
    Settle(player);
    // The wheel's claim on the weekly flow waits behind it, and goes with the wheel.
    EXPECT_TRUE(QueueIsFreeAfterItsHeldWhile(device, [&] { OpenAndClose(device, UIType::UILuckyWheel); }))
        << "a weekly flow holds the queue with no wheel on the screen";
}

TEST_F(WeeklyEventGameTest, TheBlockScreensShowTheirMarksAndCloseTogether)
{
    WEManager& manager = Manager();
    manager.GetData().PlayingData.OpenedInfoFirstTime = true;
    // Two of four gifts paid, the third on its way.
    manager.AddBlockProgress(45);
    // The two gifts use up 10 + 20 of the 45 blocks and leave 15 toward the third milestone's 30.
    // That is why bar 1 is full, bar 2 partly filled and bar 3 empty below.
    manager.OnClickBlock_CollectReward();
    manager.OnClickBlock_CollectReward();
    UIWrapper::OpenUI(UIType::UIBlockEvent);
    device.Wait(1);
    const Ref<UIBlockEvent> screen = UIWrapper::GetUI<UIBlockEvent>(UIType::UIBlockEvent);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(UIWrapper::GetCoinDisplayState()->Object().IsActiveSelf()) << "the coin counter steps aside";
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(screen->MainClaimedGo[i]->IsActiveSelf(), i < 2) << i;
        EXPECT_EQ(screen->MainUnclaimGo[i]->IsActiveSelf(), i >= 2) << i;
    }
    EXPECT_EQ(screen->MainProgressBar[1]->Fraction(), 1);
    EXPECT_GT(screen->MainProgressBar[2]->Fraction(), 0);
    EXPECT_EQ(screen->MainProgressBar[3]->Fraction(), 0);
    EXPECT_TRUE(screen->EffectGo->IsActiveSelf()) << "from the third milestone on";
    EXPECT_TRUE(screen->CurrentMilestoneImg[1]->Object().IsActiveSelf()) << "the stage before";
    EXPECT_EQ(screen->CurrentProgressTxt->Text(), manager.GetBlockOverRequiredString());

    // The intro of a running event offers OK alone; its close is for the countdown before the start.
    manager.OnGameWE_ShowInfo(false);
    device.Wait(1);
    const Ref<UIPopupBlockTutorial> intro = UIWrapper::GetUI<UIPopupBlockTutorial>(UIType::UIPopupBlockTutorial);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->OkBtnObj->IsActiveSelf());
    EXPECT_FALSE(intro->CloseBtnObj->IsActiveSelf());
    EXPECT_FALSE(intro->CountdownGo->IsActiveSelf());
    player.Tap("OK");
    device.Wait(1);

    // Declining to fill the row again closes the offer and the block screen under it.
    manager.AddBlockProgress(100);
    // The 15 blocks left over and the 100 new ones cover the 30 and 40 still open, so two calls
    // finish the row.
    manager.OnClickBlock_CollectReward();
    manager.OnClickBlock_CollectReward();
    // With the row finished, this check is what brings up the offer to fill it again,
    // PopupWinMore, above the block screen.
    manager.checkWhenOpenMainUIBlock();
    device.Wait(1);
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::PopupWinMore));
    UIWrapper::GetUI<UIPopupWinMore>(UIType::PopupWinMore)->OnCancel();
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::PopupWinMore));
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIBlockEvent));
    EXPECT_TRUE(UIWrapper::GetCoinDisplayState()->Object().IsActiveSelf()) << "and comes back";
}

TEST_F(WeeklyEventGameTest, TheGiftKeepsItsPlainCollectBesideTheDoublingAndOffersOnlyThatOnceTheDoublingsAreSpent)
{
    WEManager& manager = Manager();
    manager.GetData().PlayingData.OpenedInfoFirstTime = true;
    // Twelve blocks pass the first need of 10 and leave 2 over, so the button leads to a gift.
    manager.AddBlockProgress(12);
    manager.OnClick_Button();
    device.Wait(1);
    // The reference is kept for the second opening further down, which shows the popup again and
    // reads its state through the same object.
    const Ref<UIPopupReceiveGift> gift = UIWrapper::GetUI<UIPopupReceiveGift>(UIType::PopupReceiveGift);
    ASSERT_TRUE(gift && UIWrapper::IsUIOpening(UIType::PopupReceiveGift));
    EXPECT_TRUE(gift->WatchAdsGo->IsActiveSelf());
    EXPECT_EQ(gift->TxtTimesX2Reward->Text(), "4 doublings left");
    // A gift never waits on an ad: one that does not come, or a player offline, still collects.
    EXPECT_TRUE(gift->ClaimBtnGo->IsActiveSelf());
    const int coins = Coins();
    player.Tap("CollectGift");
    device.Wait(3);
    EXPECT_EQ(Coins(), coins + 50);

    // X2RewardTimes counts the doublings used, not those left. Set to 4, the number the text
    // offered at the start, it leaves none.
    manager.GetData().PlayingData.X2RewardTimes = 4;
    // Together with the 2 blocks left over, 20 more reach the second milestone's need of 20, so
    // there is again a gift to show.
    manager.AddBlockProgress(20);
    UIWrapper::OpenUI(UIType::PopupReceiveGift);
    device.Wait(1);
    EXPECT_FALSE(gift->WatchAdsGo->IsActiveSelf());
    EXPECT_TRUE(gift->ClaimBtnGo->IsActiveSelf());
}

TEST_F(WeeklyEventGameTest, TheButtonsCopyOverATutorialsCoverShowsTheButtonAsItStandsAndATapOnItOpensTheEvent)
{
    WEManager& manager = Manager();
    manager.GetData().PlayingData.OpenedInfoFirstTime = true;
    UIWrapper::OpenUI(UIType::WeeklyEventTutorial);
    device.Wait(1);
    const Ref<UIWeeklyEventTutorial> overlay = UIWrapper::GetUI<UIWeeklyEventTutorial>(UIType::WeeklyEventTutorial);
    ASSERT_TRUE(overlay);
    const UIWeeklyEventIcon& copy = *overlay->WeeklyEventBtn;
    EXPECT_TRUE(copy.ButtonObj->Object().IsActive());
    const Ref<MainMenuBtnHelper> home = UIWrapper::GetUI<MainMenuBtnHelper>(UIType::MainMenuBtnHelper);
    ASSERT_TRUE(home);
    // The home screen hands out its buttons by slot under a common base type. The cast to a
    // reference throws if the slot holds something else, which fails the test instead of comparing
    // the wrong button.
    const auto& own = dynamic_cast<const UIWeeklyEventIcon&>(home->Buttons[ButtonSlot::WeeklyEvent]);
    EXPECT_NEAR(Distance(copy.ButtonObj->Object().Position(), own.ButtonObj->Object().Position()), 0, 0.01f)
        << "over the screen's own button";
    EXPECT_EQ(copy.ProgressTxt->Text(), manager.GetBlockOverRequiredString());
    // An empty badge text means that no milestone is reached yet; it turns to an exclamation mark
    // further down.
    EXPECT_EQ(copy.NotiIcon->Label->Text(), "");

    // Hidden and shown again, it shows the progress made meanwhile: a reached milestone and its badge.
    UIWrapper::CloseUI(UIType::WeeklyEventTutorial);
    device.Wait(1);
    // The cover is closed while progress changes, so the copy has to read its state again on
    // opening. Twelve blocks pass the first need of 10, which also brings the badge.
    manager.AddBlockProgress(12);
    UIWrapper::OpenUI(UIType::WeeklyEventTutorial);
    device.Wait(1);
    EXPECT_EQ(copy.ProgressTxt->Text(), manager.GetBlockOverRequiredString());
    EXPECT_EQ(copy.NotiIcon->Label->Text(), "!");

    // A tap on the copy is the button's: the block screen opens, with the gift of the reached milestone over it.
    player.Tap("WeeklyEvent");
    device.Wait(1);
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UIBlockEvent));
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::PopupReceiveGift));
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::WeeklyEventTutorial)) << "the cover goes with its tap";
}

TEST_F(WeeklyEventGameTest, AKillAfterAGiftNeitherLosesNorRepaysIt)
{
    WEManager& manager = Manager();
    manager.AddBlockProgress(10);
    const int before = Coins();
    manager.OnClickBlock_CollectReward();
    EXPECT_EQ(Coins(), before + 50);
    device.Wait(1);
    // The game is killed a second after the gift, so the coins and the milestone's mark must both
    // be in the save by then. If only one of them were, the gift would be lost or could be
    // collected again.
    device.Kill();
    Relaunch();
    OpenToThePlayer();
    EXPECT_EQ(Coins(), before + 50);
    EXPECT_EQ(Progress().Milestone, 1) << "the gift's mark was saved with its coins";
    // The 10 blocks were used up by the first gift, so the restored record has nothing toward the
    // second milestone and this call pays nothing.
    Manager().OnClickBlock_CollectReward();
    EXPECT_EQ(Coins(), before + 50);
}

TEST_F(WeeklyEventGameTest, TheOlderVersionsStateIsTakenOverForTheOccurrenceItWasPlaying)
{
    using M = WEManager;
    // Writes number values under the older version's keys, so that the conversion finds them as
    // that version would have left them.
    const auto set = [](std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& [key, value] : values)
            Preferences::SetInt(key, value);
    };
    const std::shared_ptr<WEEvent> block = Manager().HeldEvent();
    ASSERT_TRUE(block && !WESettings::IsEventMole(*block));
    set({{M::KeyBlockTutorialView, 1},
         {M::KeyBlockTutorialComplete, 1},
         {M::KeyTutorialPopup, 1},
         {M::KeyIsDoneShowTutorial, 1},
         {M::KeyTutorialWapSpinMore, 1},
         {M::KeyBlockMilestones, 2},
         {M::KeyBlockProgress, 35},
         {M::KeyBlockReset, 1},
         {M::KeyX2RewardTimes, 3}});
    // An hour after the start lies within the occurrence. This date is what makes
    // OpenedInfoFirstTime true once the saved start matches.
    Preferences::SetString(M::KeyBlockLatestDate, block->StartDate.AddHours(1).ToString());

    // Another occurrence's progress is not this one's; the tutorial steps are the player's.
    Preferences::SetString(M::KeyDatetimeStartWeeklyEvent, block->StartDate.AddDays(-7).ToString());
    // The saved start is a week early and matches no current occurrence. The record comes back
    // with an empty data id, yet with the tutorial steps filled in. The empty argument says that
    // there is no old mole save.
    std::optional<WEData> converted = Manager().applyFromOldPrefsData(std::nullopt);
    ASSERT_TRUE(converted);
    EXPECT_TRUE(converted->IsDoneMoleTutorial);
    EXPECT_THAT(converted->BlockDynamics, testing::ElementsAre("tutoview", "complete"));
    EXPECT_THAT(converted->WamDynamics, testing::ElementsAre("tutoview", "enoughtoken", "spin", "spinmore"));
    EXPECT_TRUE(converted->PlayingData.DataId.empty());

    // Now the saved start is that of the held event, and the same keys, otherwise unchanged, are
    // taken over as its progress.
    Preferences::SetString(M::KeyDatetimeStartWeeklyEvent, block->StartDate.ToString());
    converted = Manager().applyFromOldPrefsData(std::nullopt);
    ASSERT_TRUE(converted);
    const WEPlayingData& blocks = converted->PlayingData;
    EXPECT_EQ(blocks.DataId, block->DataId());
    EXPECT_TRUE(blocks.OpenedInfoFirstTime) << "last opened within the occurrence";
    EXPECT_EQ(std::tuple(blocks.Milestone, blocks.Collected, blocks.ResetTimes, blocks.X2RewardTimes),
              std::tuple(2, 35, 1, 3));
    EXPECT_EQ(converted->Version, 0) << "the caller marks it converted";

    // The next week's mole event, from the old mole save.
    device.SkipDays(6);
    OpenToThePlayer();
    const std::shared_ptr<WEEvent> mole = Manager().HeldEvent();
    ASSERT_TRUE(mole && WESettings::IsEventMole(*mole));
    Preferences::SetString(M::KeyDatetimeStartWeeklyEvent, mole->StartDate.ToString());
    set({{M::KeyNumberEventProcess, 6}, {M::KeyNumberEventCompleted, 1}, {M::KeyNumberTokenCollectedInLevel, 4}});
    // For a mole event the spin index becomes Milestone and the claimed tokens become Collected.
    // The block keys set earlier are still stored, with 2 milestones and 35 blocks, and must not
    // get into this record; 3 and 9 show that they did not.
    converted = Manager().applyFromOldPrefsData(OldMoleDataSave{.NumberTimesWatchAds = 2,
                                                                .NumberTokenClaimed = 9,
                                                                .CurrentSpinIndex = 3,
                                                                .NumberResetTimes = 1,
                                                                .WatchDoubleRewardTimes = 1});
    ASSERT_TRUE(converted);
    const WEPlayingData& moles = converted->PlayingData;
    EXPECT_EQ(moles.X2RewardTimes, 3) << "four doublings, one of them watched";
    EXPECT_EQ(std::tuple(moles.Collected, moles.Milestone, moles.ResetTimes, moles.NumberTimesWatchAds),
              std::tuple(9, 3, 1, 2));
    EXPECT_EQ(std::tuple(moles.NumberEventProgress, moles.NumberEventCompleted, moles.NumberTokenCollectedInLevel),
              std::tuple(6, 1, 4));
}

TEST_F(WeeklyEventGameTest, TheMoleEventOfTheNextWeekSpinsTheWheelForTokensAndForAnAd)
{
    device.SkipDays(6);
    OpenToThePlayer();
    WEManager& manager = Manager();
    ASSERT_TRUE(manager.IsEventMole());
    ASSERT_TRUE(manager.IsPlayingState());
    EXPECT_EQ(Progress().DataId, "we_mole_garden_20270111-0600");
    EXPECT_EQ(Progress().MoleDataIns.size(), 2u) << "the slots are sized to the type";

    std::vector<int> slots;
    // Records the slot of each spin as it starts, whether the spin comes from a tap on the wheel
    // or from a direct call to the manager.
    manager.OnSpinStarted.Add(owner, [&](int slot, const RewardChance&) { slots.push_back(slot); });
    // How many tokens a level gives depends on the moles met on the board, so levels are played
    // until one spin can be paid for, and at most six of them.
    for (int level = 0; level < 6 && !manager.IsEnoughTokenToSpin(); ++level)
        PlayLevels(player, 1);
    ASSERT_TRUE(manager.IsEnoughTokenToSpin()) << "tokens from the moles on the board";

    // The button's hint holds the player to it over the level's end, and the wheel's lesson to its first spin.
    const int inHand = Progress().Collected;
    player.Tap("WeeklyEvent");
    player.Tap("Spin");
    player.Tap("SkipSpin");
    player.Expect("+100");
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0], 4) << "the tutorial's spin";
    EXPECT_EQ(manager.LastSpinnedReward().Value, 100);
    EXPECT_TRUE(manager.GetData().IsDoneMoleTutorial);
    // The spin costs 5 tokens and its prize is coins, so the tokens drop by exactly the cost.
    EXPECT_EQ(Progress().Collected, inHand - 5);

    const int coins = Coins();
    manager.ApplyWatchAdX2MoleRewardSuccess();
    EXPECT_EQ(Coins(), coins + 100) << "the prize doubled by the ad";
    manager.ApplyWatchAdX2MoleRewardSuccess();
    EXPECT_EQ(Coins(), coins + 100) << "and only once";
    manager.OnSpinAnimationEnded();

    // The rest of the cycle, then the restart by ad that keeps the tokens in hand.
    manager.AddToken(70);
    while (!manager.IsOutOfSpin()) {
        ASSERT_TRUE(manager.IsEnoughTokenToSpin());
        // No taps on the wheel are needed here: the spin and the end of its animation are reported
        // to the manager directly, one pair after another, until the cycle is used up.
        manager.OnClick_Spin();
        manager.OnSpinAnimationEnded();
    }
    // The taught spin and four from the loop make the cycle of five.
    EXPECT_EQ(slots.size(), 5u);
    EXPECT_EQ(Progress().NumberEventCompleted, 1);
    const int tokens = Progress().Collected;
    manager.ApplyWatchAdResetMoleEventSuccess();
    EXPECT_EQ(Progress().Milestone, 0);
    EXPECT_EQ(Progress().Collected, tokens);

    // Across a restart the record holds the same.
    Relaunch();
    OpenToThePlayer();
    EXPECT_EQ(Progress().ResetTimes, 1);
    // Five spins were made in all. The restart by ad set Milestone back to 0 but left this count
    // alone.
    EXPECT_EQ(Progress().NumberEventProgress, 5);
    EXPECT_TRUE(Manager().GetData().IsDoneMoleTutorial);
}

TEST_F(WeeklyEventGameTest, EachKindDrawsThePicturesOfItsTypeFromTheServerKeptInAFolderOfTheirOwn)
{
    namespace fs = std::filesystem;
    WEManager& manager = Manager();
    ASSERT_TRUE(manager.IsEventReady());
    // Block types are kept under WeeklyEvents and mole types under WeeklyEventsMole. The folder
    // inside is named after the type's id, without the start date that a data id adds.
    const fs::path honey = folder.Path() / "WeeklyEvents" / "we_bee_honey";
    for (const BlockAsset asset : {BlockAsset::big_stage1, BlockAsset::icon_button, BlockAsset::top_decor}) {
        EXPECT_TRUE(manager.GetSprite(asset)) << AssetName(asset);
        EXPECT_TRUE(fs::exists(honey / (AssetName(asset) + ".png"))) << AssetName(asset);
    }
    // A 9:16 screen asks for its own background only.
    EXPECT_TRUE(manager.GetSprite(BlockAsset::background_normal));
    EXPECT_FALSE(fs::exists(honey / "background_1_2.png"));
    EXPECT_FALSE(fs::exists(honey / "background_ipad.png"));
    EXPECT_FALSE(manager.GetSprite(MoleAsset::wheel_inner)) << "no mole type is current";
    std::ifstream versionFile(honey / "AssetVersion.txt");
    std::string version;
    std::getline(versionFile, version);
    EXPECT_FALSE(version.empty());
    EXPECT_NE(version, "1") << "the server's version of the folder, not the authored placeholder";

    device.SkipDays(6);
    OpenToThePlayer();
    ASSERT_TRUE(Manager().IsEventMole());
    const fs::path garden = folder.Path() / "WeeklyEventsMole" / "we_mole_garden";
    for (const MoleAsset asset : {MoleAsset::wheel_inner, MoleAsset::mole_gold_broom, MoleAsset::background_normal})
        EXPECT_TRUE(Manager().GetSprite(asset)) << AssetName(asset);
    // This picture is not among the three asked for above, so finding it shows that the type's
    // folder was filled without a request for it from this test.
    EXPECT_TRUE(fs::exists(garden / "mainscreen_icon.png"));
}

TEST_F(WeeklyEventGameTest, FourWeeksOfTheRollingScheduleStartEndAndPayEveryOccurrence)
{
    std::vector<std::string> started;
    std::map<std::string, int> paid;
    int daysBetween = 0;
    // One pass stands for one day. The 28 days begin inside the first occurrence and end inside
    // the fifth, which is why five ids are collected but only the four days between them are
    // counted.
    for (int day = 0; day < 28; ++day) {
        WEManager& manager = Manager();
        if (!manager.IsPlayingState()) {
            ++daysBetween;
        } else {
            const std::string id = Progress().DataId;
            // An id is added only when it differs from the last one, so the several days of one
            // occurrence leave a single entry, and the checks for a fresh start run on its first
            // day.
            if (started.empty() || started.back() != id) {
                started.push_back(id);
                EXPECT_EQ(Progress().Collected, 0) << id << " starts afresh";
                EXPECT_EQ(Progress().Milestone, 0) << id << " starts afresh";
            }
            // Each occurrence is paid on the first day it is seen. Wealth is read before any
            // tokens or blocks are added, and again after the prize.
            if (!paid.contains(id)) {
                const int before = Wealth();
                if (manager.IsEventMole()) {
                    // The tokens added are exactly those that the spin takes, so they cancel out
                    // in Wealth and the difference is the prize alone, even when the prize is
                    // tokens.
                    manager.AddToken(manager.GetCurrentSpinCost());
                    manager.OnClick_Spin();
                    EXPECT_EQ(Progress().Milestone, 1) << id;
                } else {
                    manager.AddBlockProgress(manager.GetCurrentRequiredBlock());
                    manager.OnClickBlock_CollectReward();
                }
                paid[id] = Wealth() - before;
                EXPECT_GT(paid[id], 0) << id;
            }
        }
        device.SkipDays(1);
        device.Wait(2);
    }
    EXPECT_THAT(started, testing::ElementsAre("we_bee_honey_20270104-0600", "we_mole_garden_20270111-0600",
                                              "we_bee_honey_20270118-0600", "we_mole_garden_20270125-0600",
                                              "we_bee_honey_20270201-0600"));
    EXPECT_EQ(paid.size(), started.size());
    EXPECT_EQ(daysBetween, 4) << "each ends after its six days, and is announced on the seventh";
}

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

/// Rewarded ads that are always ready, and pay out when the test says so.
struct ReadyAds : Lifetime, RewardedAdsPort {
    // A request as it reached the port. The answer is stored with it, so a test can give it late,
    // give it twice, or give it after the wheel has closed.
    struct Shown {
        WatchAdsType type;
        std::string placement;
        std::function<void(bool)> done;
    };
    std::vector<Shown> shown;

    bool IsRewardedAdReady(const std::string&) const override { return true; }
    // Nothing is answered here. The callback moves into the list and waits there, and the game
    // sees an ad that is still running.
    void ShowRewardedAd(const Lifetime&, WatchAdsType type, const std::string& placement, const std::string&,
                        std::function<void(bool)> done) override
    {
        shown.push_back({type, placement, std::move(done)});
    }
};

TEST_F(WeeklyEventGameTest, TheWheelsAdsPayTheirOwnRequestOnceAndOnlyWhileItShows)
{
    ReadyAds ads;
    Bind<RewardedAdsPort>(ads);
    WEManager& manager = OpenTheWheel();
    player.Tap("Spin");
    player.Tap("SkipSpin");
    // Read after the spin, when the prize itself is already paid. The 100 coins checked below are
    // therefore the doubling alone.
    const int coins = Coins();
    player.Expect("4 doublings left");
    player.Tap("DoublePrize");
    ASSERT_EQ(ads.shown.size(), 1u);
    EXPECT_EQ(ads.shown[0].placement, "reward_event_mole_x2");
    ads.shown[0].done(true);
    device.Wait(1);
    EXPECT_EQ(Coins(), coins + 100) << "the doubled prize";
    EXPECT_EQ(Progress().X2RewardTimes, 1);
    player.Expect("3 doublings left");
    ads.shown[0].done(true);
    EXPECT_EQ(Coins(), coins + 100) << "an answer that comes again pays nothing";
    player.Tap("CollectDoubled");

    // Short of the next spin, the token ad is offered; its answer after the wheel closed pays nothing.
    ASSERT_FALSE(manager.IsEnoughTokenToSpin());
    player.Tap("TokenAd");
    ASSERT_EQ(ads.shown.size(), 2u);
    EXPECT_EQ(ads.shown[1].type, WatchAdsType::Earn_Token_Mole);
    const int tokens = Progress().Collected;
    UIWrapper::CloseUI(UIType::UILuckyWheel);
    device.Wait(1);
    ads.shown[1].done(true);
    EXPECT_EQ(Progress().Collected, tokens);

    UIWrapper::OpenUI(UIType::UILuckyWheel);
    device.Wait(1);
    // The answer that came after the wheel had closed paid nothing and used nothing up either: the
    // token ad is still on offer.
    player.Tap("TokenAd");
    ASSERT_EQ(ads.shown.size(), 3u);
    ads.shown[2].done(true);
    EXPECT_EQ(Progress().Collected, tokens + 3) << "the type's tokens for one ad";
    EXPECT_FALSE(manager.IsEnableButtonWatchAds()) << "one token ad between two spins";
}

/// Rewarded ads that are not ready until the test answers their load.
struct LateAds : ReadyAds {
    bool isReady = false;
    // The answers to the loads, in the order they were asked for. Calling one does not change
    // isReady, so a test sets that flag first.
    std::vector<std::function<void(bool)>> loads;

    bool IsRewardedAdReady(const std::string&) const override { return isReady; }
    void LoadRewardedAd(const Lifetime&, std::function<void(bool)> answered) override
    {
        loads.push_back(std::move(answered));
    }
};

TEST_F(WeeklyEventGameTest, AnAdThatIsNotReadyIsAskedForBehindTheCoverAndGivenUpAfterFiveSeconds)
{
    LateAds ads;
    Bind<RewardedAdsPort>(ads);
    OpenTheWheel();
    player.Tap("Spin");
    player.Tap("SkipSpin");
    // The loading screen may not exist, which counts as not covered. It is looked up on each call,
    // so the lambda follows the screen as it comes and goes.
    const auto covered = [] { return UIWrapper::GetUILoading() && UIWrapper::GetUILoading()->Object().IsActive(); };

    // Loaded within the wait: the cover goes and the ad shows at once.
    player.Tap("DoublePrize");
    ASSERT_EQ(ads.loads.size(), 1u);
    device.Wait(0.5f);
    EXPECT_TRUE(covered());
    EXPECT_TRUE(ads.shown.empty());
    // Readiness is set before the load is answered, so that the port already reports a ready ad
    // when the game goes on to show it.
    ads.isReady = true;
    ads.loads[0](true);
    device.Wait(0.5f);
    EXPECT_FALSE(covered());
    ASSERT_EQ(ads.shown.size(), 1u);
    EXPECT_EQ(ads.shown[0].placement, "reward_event_mole_x2");
    // Answered with false, the ad pays nothing, and the doubling stays on offer for the next tap.
    ads.shown[0].done(false);

    // No answer: after five seconds the cover goes and the player is told; a late answer then shows nothing.
    ads.isReady = false;
    player.Tap("DoublePrize");
    ASSERT_EQ(ads.loads.size(), 2u);
    // Four seconds are still inside the wait and the 5.5 reached below are past it, so the two
    // looks enclose the limit of five.
    device.Wait(4);
    EXPECT_TRUE(covered());
    player.ExpectNo("problem with loading ads");
    device.Wait(1.5f);
    EXPECT_FALSE(covered());
    player.Expect("problem with loading ads");
    ads.isReady = true;
    ads.loads[1](true);
    device.Wait(0.5f);
    EXPECT_EQ(ads.shown.size(), 1u);
    // The message stands over the wheel and is closed first, so that the next tap can reach the
    // doubling.
    player.Tap("OK");

    // A failed load ends the wait at once, with the message.
    ads.isReady = false;
    player.Tap("DoublePrize");
    ASSERT_EQ(ads.loads.size(), 3u);
    ads.loads[2](false);
    device.Wait(0.5f);
    EXPECT_FALSE(covered());
    player.Expect("problem with loading ads");
}

TEST_F(WeeklyEventGameTest, FinishingLevel19LooksAtTheScheduleOnlyWhileTheHighestLevelIsAtMost20)
{
    int refreshes = 0;
    // The look at the schedule is seen here only through the log: a line must hold both texts to
    // be counted. If the manager's wording changes, the first case below fails although the
    // behaviour is the same.
    Log::OnLine().Add(owner, [&](Log::Channel, std::string_view line) {
        if (line.find("[WE]") != std::string_view::npos && line.find("_isRefreshing = true") != std::string_view::npos)
            ++refreshes;
    });
    struct Case {
        int level;
        int highest;
        int highestFinished;
        bool refreshes;
    };
    UserProfile& profile = *UserProfile::Instance();
    // The first row alone expects a refresh: level 19 with the highest level at 20. The second row
    // differs from it just in the highest level, 21. The third also has a later level finished,
    // and the fourth ends level 18 with the highest level still at 20.
    for (const Case& row :
         {Case{19, 20, 19, true}, Case{19, 21, 19, false}, Case{19, 25, 20, false}, Case{18, 20, 18, false}}) {
        device.Wait(1);
        profile.SetHighestLevel(row.highest);
        profile.ForceSetHighestFinishedLevel(row.highestFinished);
        // Cleared after the profile is changed, so that the count covers GameOver and not what the
        // setters or the row before may have logged.
        refreshes = 0;
        GameE().GameOver(LevelStatistic{.Level = row.level});
        EXPECT_EQ(refreshes > 0, row.refreshes)
            << "level " << row.level << ", highest " << row.highest << ", finished " << row.highestFinished;
    }
}

TEST_F(WeeklyEventGameTest, TheWheelTurnsToThePrizesSlotThenShowsThePrizeAndListsItsChances)
{
    WEManager& manager = OpenTheWheel();
    const Ref<UILuckyWheel> wheel = UIWrapper::GetUI<UILuckyWheel>(UIType::UILuckyWheel);
    ASSERT_TRUE(wheel);
    EXPECT_TRUE(wheel->ImgWheelInner->Picture == manager.GetSprite(MoleAsset::wheel_inner)) << "the type's own wheel";

    // The first spin is taught: only the spin button stands over the cover.
    EXPECT_TRUE(wheel->BgTutorial->IsActiveSelf());
    EXPECT_THROW(player.Tap("WheelChances"), std::exception) << "the cover keeps the other buttons";

    // The tutorial's spin lands on slot 4: back ten degrees for a second, then eight turns and four slots.
    player.Tap("Spin");
    ASSERT_TRUE(wheel->IsSpinning());
    // Asks to close in the middle of the spin, by a direct call and not through the button, so the
    // refusal is tested apart from the button's own state.
    wheel->HandleCloseUIWheel();
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::UILuckyWheel)) << "the wheel stays while it spins";
    EXPECT_FALSE(wheel->BtnClose->IsInteractable()) << "and its close button says so";
    device.Wait(0.9f);
    EXPECT_LT(wheel->Wheel->LocalRotation(), -8) << "backing up";
    device.Wait(6.7f);
    // Eight turns are 2880 degrees, and slot 4 adds 4 * 36 = 144, a tenth of a turn for each slot:
    // 3024 in all. This look comes 7.6 seconds after the tap.
    EXPECT_NEAR(wheel->Wheel->LocalRotation(), 2880 + 4 * 36, 0.5f);
    EXPECT_FALSE(wheel->PanelReward->IsActiveSelf()) << "the highlight shows first";
    // The prize panel is still closed at 7.6 seconds and open at 9.2; the highlight fills the time
    // between.
    device.Wait(1.6f);
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(wheel->PanelReward->IsActiveSelf());
    EXPECT_FALSE(wheel->BgTutorial->IsActiveSelf()) << "the cover goes with the first spin";
    EXPECT_TRUE(wheel->BtnClose->IsInteractable());
    player.Expect("+100");

    // Back on the wheel, the likeliest prizes first, each with its chance.
    player.Tap(manager.IsCanWatchForDoubleReward() ? "NoThanks" : "CollectPrize");
    EXPECT_TRUE(wheel->PanelUIWheel->IsActiveSelf()) << "the prize collected, the wheel again";
    player.Tap("WheelChances");
    // The rates fall from row to row and add up to 100%, so the ten rows account for the whole
    // wheel.
    const std::vector<std::string> rates = {"20%", "15%", "10%", "10%", "10%", "10%", "8%", "7%", "6%", "4%"};
    for (std::size_t row = 0; row < rates.size(); ++row)
        EXPECT_EQ(wheel->objChance->Reward[row]->RateTxt->Text(), rates[row]) << row;
    player.Tap("ChancesBack");
    EXPECT_TRUE(wheel->PanelUIWheel->IsActiveSelf());
}

TEST_F(WeeklyEventGameTest, TheLightRaysGrowThenTurnBackwardsAndASkippedSpinEndsAtRestWithTheSamePrize)
{
    OpenTheWheel();
    const Ref<UILuckyWheel> wheel = UIWrapper::GetUI<UILuckyWheel>(UIType::UILuckyWheel);
    ASSERT_TRUE(wheel);
    player.Tap("Spin");
    ASSERT_TRUE(wheel->IsSpinning());
    device.Wait(1.3f);
    EXPECT_GT(wheel->LightTrans->LocalScale().x, 0.5f) << "the rays grow out";
    EXPECT_FLOAT_EQ(wheel->LightTrans->LocalRotation(), 0) << "and turn only once they have grown";
    // This makes 3.5 seconds since the spin began, and at 1.3 the rays had not yet turned. Three
    // turns in six seconds are 180 degrees a second, so at an even speed they have turned by at
    // most 2.2 * 180 = 396 degrees: past -300 and well short of -1080.
    device.Wait(2.2f);
    EXPECT_FLOAT_EQ(wheel->LightTrans->LocalScale().x, 1);
    EXPECT_LT(wheel->LightTrans->LocalRotation(), -300) << "turning backwards, three turns in six seconds";
    EXPECT_GT(wheel->LightTrans->LocalRotation(), -1080);

    wheel->HandleSkipSpin();
    EXPECT_FALSE(wheel->IsSpinning());
    EXPECT_TRUE(wheel->PanelReward->IsActiveSelf()) << "the prize at once";
    // A spin that runs its course stops at its slot's angle. A skipped one puts the wheel, the
    // rays and the highlight back to rest instead, while the prize stays the one already drawn.
    EXPECT_FLOAT_EQ(wheel->Wheel->LocalRotation(), 0);
    EXPECT_FLOAT_EQ(wheel->LightTrans->LocalScale().x, 0);
    EXPECT_FLOAT_EQ(wheel->LightTrans->LocalRotation(), 0);
    EXPECT_FLOAT_EQ(wheel->HighlighImg->Tint.a, 0);
    player.Expect("+100");
    // Eight seconds are longer than the 7.6 in which a full spin has come to its slot, so a
    // movement or a callback left over from the skipped spin would have shown itself by now.
    device.Wait(8);
    EXPECT_TRUE(wheel->PanelReward->IsActiveSelf()) << "nothing of the skipped spin comes after";
    EXPECT_FLOAT_EQ(wheel->Wheel->LocalRotation(), 0);
}

TEST_F(WeeklyEventGameTest, AMoleSinksAndRisesOnItsNewCellAndTheBlocksFlyFromOnePool)
{
    SceneObject& board = Scene::Root().AddChild("Board");
    Mole& mole = Mole::Build(board);
    const Ref<GameCore> core = GameCore::Instance();
    ASSERT_TRUE(core);
    // Reads the parent, which carries the mole from cell to cell. Sinking and rising happen below
    // it, in the local position of transformMole, and do not show in this value.
    const auto at = [&mole] { return mole.transformMoleParent->Position(); };

    // The first placement of a resumed level comes a tenth of a second after, and only that one.
    core->IsDelayGenerateMole = false;
    mole.SetPositionMole({0, 0}, 0.5f, {.IsActive = true, .Type = MoleType::Normal}, 3, false);
    // This flag marks that the first placement has been made. It was cleared above, so the call
    // that follows it is treated as that first one, and the later calls take the usual times.
    EXPECT_TRUE(core->IsDelayGenerateMole);
    device.Wait(0.15f);
    // A mole stands 0.12 below the middle of its cell: y 0 gives -0.12 here, and y 3 gives 2.88
    // further down.
    EXPECT_NEAR(at().y, -0.12f, 1e-4f) << "on its cell after 0.1 s, not after the given delay";
    // The countdown keeps its size whatever the cell's scale.
    EXPECT_NEAR(mole.canvasNumberTrans->WorldScale().x, 0.007f, 1e-5f);
    device.Wait(1);

    // Moved without a hit: it shows on the new cell 0.3 + 0.6 seconds later, a little below its middle.
    mole.SetPositionMole({2, 3}, 1, {.IsActive = true, .Type = MoleType::Gold}, 0, false);
    // 0.3 + 0.6 makes 0.9 seconds, so a look at 0.8 and another at 1.0 enclose the moment of the
    // move.
    device.Wait(0.8f);
    EXPECT_NE(at(), Vec2(2, 2.88f)) << "still on the old cell";
    device.Wait(0.2f);
    EXPECT_NEAR(at().x, 2, 1e-4f);
    EXPECT_NEAR(at().y, 2.88f, 1e-4f);
    EXPECT_TRUE(mole.spriteRenderer[5]->Object().IsActiveSelf()) << "a gold mole's broom";

    // A hit sinks it at once, and it rises on its next cell 0.6 seconds later.
    device.Wait(1);
    mole.SetPositionMole({5, 1}, 1, {.IsActive = true, .Type = MoleType::Normal}, 0, true);
    EXPECT_FALSE(mole.transformMole->IsActiveSelf()) << "a hit mole is gone at once";
    // The two waits add up to 0.7 seconds, just past the 0.6 after which the mole is on its next
    // cell. The rise goes on after that, so it is checked half a second later.
    device.Wait(0.2f);
    device.Wait(0.5f);
    EXPECT_NEAR(at().x, 5, 1e-4f);
    EXPECT_FALSE(mole.spriteRenderer[5]->Object().IsActiveSelf()) << "no broom on a normal mole";
    device.Wait(0.5f);
    EXPECT_NEAR(mole.transformMole->LocalPosition().y, 0, 1e-3f) << "risen";
    EXPECT_TRUE(mole.transformMole->IsActiveSelf());
    // The first placement used half the scale of this one, and the countdown's size in the world
    // is the same.
    EXPECT_NEAR(mole.canvasNumberTrans->WorldScale().x, 0.007f, 1e-5f);

    // Its cell cuts off what sinks below it, except over the bullseye's veil.
    const auto drawnBody = [&mole] {
        // Lays out the graphics, finds the mole's body among them by its address and returns the
        // area it is clipped to, not its own outline. If the body is not drawn, the result is a
        // default rectangle.
        std::vector<PlacedGraphic> placed;
        PlaceGraphics(placed);
        const auto body =
            std::ranges::find(placed, static_cast<Graphic*>(mole.spriteRenderer[0].Get()), &PlacedGraphic::graphic);
        return body == placed.end() ? Rect{} : body->clip;
    };
    // The mole now stands on row 1. Its middle is 0.12 lower, and half a tile below that is the
    // cell's edge.
    const float cellBottom = 1 - 0.12f - BoardGrid::TileSize / 2;
    EXPECT_NEAR(drawnBody().min.y, cellBottom, 1e-3f) << "cut at its cell's lower edge";
    mole.SetupLayer(true);
    EXPECT_LT(drawnBody().min.y, cellBottom - 0.5f) << "whole over the veil";
    mole.SetupLayer(false);

    // One block at a time reuses the same copy; two at once take two.
    BlockEffect& blocks = *BlockEffect::Instance();
    SceneObject& cell = board.AddChild("Cell");
    cell.SetPosition({1, 1});
    blocks.StartBlockEffect(cell);
    EXPECT_TRUE(blocks.ImgBlock->Picture == ThemeManager::GetSpriteIconIngame()) << "the type's in-game icon";
    // The wait outlasts a flight, so the copy is back in the pool and is taken again by the next
    // call. The call after that comes with no wait, finds the copy still flying and needs a second
    // one.
    device.Wait(1.2f);
    blocks.StartBlockEffect(cell);
    EXPECT_EQ(blocks.poolBlock->ListObject.size(), 1u);
    blocks.StartBlockEffect(cell);
    EXPECT_EQ(blocks.poolBlock->ListObject.size(), 2u);
    // A copy starts its flight from the given cell, whose x is 1.
    EXPECT_EQ(blocks.poolBlock->ListObject[0]->Position().x, 1);
    device.Wait(1.2f);
    for (const Ref<SceneObject>& copy : blocks.poolBlock->ListObject)
        EXPECT_FALSE(copy->IsActiveSelf()) << "back in the pool after its flight";
}

} // namespace
} // namespace quorvel
