#include "app/views/ViewSample.h"
#include "events/weekly/WEManager.h"
#include "game/hubs/GameEvents.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

using namespace UIWrapper;

/// A player past the event's opening level, on the day given: the schedule runs a block event in the week of
/// 4 January 2027 and a mole event in the next.
WEManager& Open(DateTime now = {2027, 1, 5, 10})
{
    WEManager& manager = *WEManager::Instance();
    manager.fixedNow = now;
    manager.CheckTimelineEvent();
    // The intro that opens by itself the first time the button shows is a sample of its own.
    manager.GetData().PlayingData.OpenedInfoFirstTime = true;
    UserProfile& profile = *UserProfile::Instance();
    profile.SetHighestLevel(21);
    profile.SetCurrentLevel(21);
    profile.ForceSetHighestFinishedLevel(20);
    GameE().OnChangeBlockMilestone();
    return manager;
}

WEManager& OpenMole()
{
    return Open({2027, 1, 12, 10});
}

const ViewSample Samples[] = {
    {UIType::UIBlockEvent, "weekly-block-progress",
     [](Player&) {
         WEManager& manager = Open();
         manager.AddBlockProgress(45);
         manager.OnClickBlock_CollectReward();
         manager.OnClickBlock_CollectReward();
         OpenUI(UIType::UIBlockEvent);
     }},
    {UIType::PopupReceiveGift, "weekly-block-gift",
     [](Player&) {
         WEManager& manager = Open();
         manager.AddBlockProgress(12);
         manager.OnClick_Button();
     }},
    {UIType::PopupWinMore, "weekly-block-win-more",
     [](Player&) {
         WEManager& manager = Open();
         manager.AddBlockProgress(100);
         for (int milestone = 0; milestone < 4; ++milestone)
             manager.OnClickBlock_CollectReward();
         manager.checkWhenOpenMainUIBlock();
     }},
    {UIType::UIPopupBlockTutorial, "weekly-block-intro",
     [](Player&) {
         Open({2027, 1, 3, 10}).OnGameWE_ShowInfo(false);
     }},
    {UIType::UILuckyWheel, "weekly-wheel",
     [](Player&) {
         OpenMole().AddToken(12);
         OpenUI(UIType::UILuckyWheel);
     }},
    {UIType::UILuckyWheel, "weekly-wheel-prize",
     [](Player& player) {
         OpenMole().AddToken(12);
         OpenUI(UIType::UILuckyWheel);
         player.Tap("Spin");
         player.Tap("SkipSpin");
     }},
    {UIType::UILuckyWheel, "weekly-wheel-win-more",
     [](Player&) {
         WEManager& manager = OpenMole();
         manager.AddToken(200);
         while (!manager.IsOutOfSpin())
             manager.OnClick_Spin();
         OpenUI(UIType::UILuckyWheel);
     }},
    {UIType::UIPopupTutWEVer2, "weekly-mole-intro", [](Player&) { OpenMole().OnGameWE_ShowInfo(false); }},
    {UIType::None, "weekly-home-button",
     [](Player&) {
         Open().AddBlockProgress(6);
         GameE().OnChangeBlockMilestone();
     }},
};

} // namespace
} // namespace quorvel
