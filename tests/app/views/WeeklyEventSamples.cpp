/*
 * Registers the looks of the weekly event, in a block week and in a mole week. `Open` sets the
 * manager's day, waits for the run to load and then lifts the player's level; `OpenMole` does the
 * same a week later. The samples then add block progress or tokens and reach their view by a tap,
 * a manager call or `OpenUI`. They all work on the one `WEManager` instance, so the order of those
 * calls decides what is seen.
 */
#include "app/views/ViewSample.h"
#include "events/weekly/WEManager.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

using namespace UIWrapper;

/// A player past the event's opening level, on the day given: the schedule runs a block event in the week of
/// 4 January 2027 and a mole event in the next.
WEManager& Open(Player& player, DateTime now = {2027, 1, 5, 10})
{
    WEManager& manager = *WEManager::Instance();
    // Set before the timeline check, so that the check works with this day. The device's own clock
    // stays where the test started it, at 5 January 2027 even for the mole week.
    manager.fixedNow = now;
    manager.CheckTimelineEvent();
    // As the button waits: the refresh ends once every picture of the run is in, those it can do without too.
    player.WaitUntil([&manager] { return manager.IsEventReady() && !manager.IsRefreshing(); }, "the event's pictures");
    // The intro that opens by itself the first time the button shows is a sample of its own.
    manager.GetData().PlayingData.OpenedInfoFirstTime = true;
    // The three levels agree with each other: level 20 is finished, and 21 is both the highest and
    // the current one. The event after them tells the listeners, as the levels were set directly.
    UserProfile& profile = *UserProfile::Instance();
    profile.SetHighestLevel(21);
    profile.SetCurrentLevel(21);
    profile.ForceSetHighestFinishedLevel(20);
    GameE().OnChangeBlockMilestone();
    return manager;
}

WEManager& OpenMole(Player& player)
{
    // 12 January is seven days after the default, so it falls in the week after the block event's.
    return Open(player, {2027, 1, 12, 10});
}

const ViewSample Samples[] = {
    {UIType::UIBlockEvent, "weekly-block-progress",
     [](Player& player) {
         WEManager& manager = Open(player);
         // Progress comes before the collecting, which needs reached milestones to pay out. Two
         // are collected, and the view then opens with 45 points on its bar.
         manager.AddBlockProgress(45);
         manager.OnClickBlock_CollectReward();
         manager.OnClickBlock_CollectReward();
         OpenUI(UIType::UIBlockEvent);
     }},
    {UIType::PopupReceiveGift, "weekly-block-gift",
     [](Player& player) {
         WEManager& manager = Open(player);
         manager.AddBlockProgress(12);
         // Nothing opens the gift popup by name: the click on the event's button has to lead to
         // it, the 12 points having reached the first milestone.
         manager.OnClick_Button();
     }},
    {UIType::PopupWinMore, "weekly-block-win-more",
     [](Player& player) {
         WEManager& manager = Open(player);
         manager.AddBlockProgress(100);
         // Collects four times, once for each milestone, before the manager is asked what to show.
         // The popup has to come from the manager itself, and the sheet test fails the sample if
         // it is not open.
         for (int milestone = 0; milestone < 4; ++milestone)
             manager.OnClickBlock_CollectReward();
         manager.checkWhenOpenMainUIBlock();
     }},
    {UIType::WeeklyEventTutorial, "weekly-button-copy",
     [](Player& player) {
         Open(player).AddBlockProgress(12);
         OpenUI(UIType::WeeklyEventTutorial);
     }},
    {UIType::UIPopupBlockTutorial, "weekly-block-intro",
     [](Player& player) {
         // `Open` marks the intro as already seen, so it has to be asked for here. This sample
         // also sets its own day, 3 January in place of the 5th.
         Open(player, {2027, 1, 3, 10}).OnGameWE_ShowInfo(false);
     }},
    {UIType::MainMenuBtnHelper, "weekly-button-hint",
     [](Player& player) {
         // The first milestone reached: the button's hint lifts it over the dark panel.
         Open(player).AddBlockProgress(12);
         // `Open` raised this event while the progress was still 0; it is raised again so that the
         // listeners learn of the 12 points.
         GameE().OnChangeBlockMilestone();
         // Past the badge's shakes.
         player.GetDevice().Wait(5);
     }},
    {UIType::UILuckyWheel, "weekly-wheel",
     [](Player& player) {
         OpenMole(player).AddToken(12);
         GameE().OnChangeBlockMilestone();
         // Goes through the home screen's button, so the event above must come first for the
         // button to know of the tokens.
         player.Tap("WeeklyEvent");
     }},
    {UIType::UILuckyWheel, "weekly-wheel-spinning",
     [](Player& player) {
         OpenMole(player).AddToken(12);
         GameE().OnChangeBlockMilestone();
         player.Tap("WeeklyEvent");
         player.Tap("Spin");
         // The picture is taken while the wheel turns: 3 seconds here and 0.6 in the sheet test,
         // so about 3.6 seconds after the tap.
         player.GetDevice().Wait(3);
     }},
    {UIType::UILuckyWheel, "weekly-wheel-prize",
     [](Player& player) {
         OpenMole(player).AddToken(12);
         GameE().OnChangeBlockMilestone();
         player.Tap("WeeklyEvent");
         player.Tap("Spin");
         // Cuts the turning short, so the prize shows without waiting for the wheel to stop.
         player.Tap("SkipSpin");
     }},
    {UIType::UILuckyWheel, "weekly-wheel-win-more",
     [](Player& player) {
         WEManager& manager = OpenMole(player);
         manager.AddToken(200);
         // Spins through the manager with no wheel on screen until the tokens are used up, so the
         // loop relies on each spin bringing that end nearer. The wheel opens only afterwards,
         // already out of spins.
         while (!manager.IsOutOfSpin())
             manager.OnClick_Spin();
         OpenUI(UIType::UILuckyWheel);
     }},
    {UIType::UIBackgroudWeeklyEvent, "weekly-background-mole",
     [](Player& player) {
         OpenMole(player);
         OpenUI(UIType::UIBackgroudWeeklyEvent);
     }},
    {UIType::UILuckyWheel, "weekly-wheel-chances",
     [](Player& player) {
         OpenMole(player).AddToken(2);
         GameE().OnChangeBlockMilestone();
         player.Tap("WeeklyEvent");
         player.Tap("WheelChances");
     }},
    {UIType::UILuckyWheel, "weekly-wheel-end",
     [](Player& player) {
         WEManager& manager = OpenMole(player);
         manager.AddToken(200);
         while (!manager.IsOutOfSpin())
             manager.OnClick_Spin();
         // Gives the player spins again, as after a watched advert. Without it the second loop
         // would end at once and the wheel would look as in the win-more sample; with it, the
         // reset is used up too.
         manager.ApplyWatchAdResetMoleEventSuccess();
         while (!manager.IsOutOfSpin())
             manager.OnClick_Spin();
         OpenUI(UIType::UILuckyWheel);
     }},
    {UIType::GameplayUI, "weekly-board-blocks",
     [](Player& player) {
         Open(player);
         // Level 21 is the one that `Open` made current, so the board opens where the player
         // stands.
         EnterLevel(player, 21);
         player.GetDevice().Wait(1);
     }},
    {UIType::GameplayUI, "weekly-board-moles",
     [](Player& player) {
         OpenMole(player);
         EnterLevel(player, 21);
         player.GetDevice().Wait(1);
     }},
    {UIType::UIPopupTutWEVer2, "weekly-mole-intro", [](Player& player) { OpenMole(player).OnGameWE_ShowInfo(false); }},
    {UIType::None, "weekly-home-button",
     [](Player& player) {
         // The button belongs to the home screen and is no view of its own. With the type `None`
         // the sheet test skips its check that a view is open, but still checks the text and the
         // touch targets.
         Open(player).AddBlockProgress(6);
         GameE().OnChangeBlockMilestone();
     }},
};

} // namespace
} // namespace quorvel
