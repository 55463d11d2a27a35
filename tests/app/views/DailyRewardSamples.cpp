/*
 * Brings up the daily reward views in chosen states. MakeRegular gives the manager a claim history
 * and OpenOldPopup a configuration that asks for the older popup; both then let the manager check
 * whether to open and wait for the popup's text. The longer samples continue from there with taps,
 * so they rely on the helper leaving its popup on the screen.
 */
#include "app/views/ViewSample.h"
#include "engagement/dailyreward/DailyRewardV2Manager.h"
#include "engagement/dailyreward/UIDailyRewardV2Panel.h"
#include "engine/core/Time.h"
#include "game/profile/UserProfile.h"
#include "support/driver/Progress.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// A player at level 8 who has claimed `days` days in a row, the last yesterday.
void MakeRegular(Player& player, int days, int weekDay)
{
    // Dealt with first, so that the weekly event's introduction does not get in the reward's way.
    SeeWeeklyEventIntro();
    UserProfile& profile = *UserProfile::Instance();
    profile.SetHighestLevel(8);
    profile.SetCurrentLevel(8);
    DailyRewardData data;
    data.Version = 2;
    // A last claim made yesterday keeps the row unbroken and leaves today's reward to be claimed.
    data.V2Data.SetClaimedDate(Time::Now().AddDays(-1));
    data.V2Data.Day = days;
    // From eight days on, one gift counts as received: 11 days give a Gift of 1 and a count of
    // {1}, while 3 days give 0 and {0}.
    data.V2Data.Gift = days >= 8 ? 1 : 0;
    data.V2Data.GiftsReceivedCount = {days >= 8 ? 1 : 0};
    data.V2Data.WeeklySet = 2;
    data.V2Data.WeeklyDayId = weekDay;
    data.V2Data.ConsecutiveCount = days;
    DailyRewardV2Manager::Instance()->SetData(data);
    // Runs after SetData, so that the check decides on the history planted above.
    DailyRewardV2Manager::Instance()->CheckForOpenDailyRewardV2();
    player.Expect("Daily Reward");
    player.GetDevice().Wait(1);
}

/// A player at level 8 whose configuration asks for the older popup.
void OpenOldPopup(Player& player)
{
    SeeWeeklyEventIntro();
    UserProfile::Instance()->SetHighestLevel(8);
    UserProfile::Instance()->SetCurrentLevel(8);
    // Starts from the default configuration and changes one switch, so the other settings stay as
    // they are.
    DailyRewardV2Configs::DailyRewardV2Config config = DailyRewardV2Setting::DefaultConfig();
    config.UseOldDailyReward = true;
    DailyRewardV2Manager::Instance()->ReplaceConfig(config);
    DailyRewardV2Manager::Instance()->CheckForOpenDailyRewardV2();
    player.Expect("Pick a gift!");
    player.GetDevice().Wait(1);
}

const ViewSample Samples[] = {
    {UIType::UIDailyRewardV2Panel, "daily-reward-calendar", [](Player& player) { MakeRegular(player, 11, 3); }},
    {UIType::UIDailyRewardV2Panel, "daily-reward-gift-bubble",
     [](Player& player) {
         MakeRegular(player, 11, 6);
         player.TapAt(UIWrapper::GetUI<UIDailyRewardV2Panel>(UIType::UIDailyRewardV2Panel)
                          ->ShownGifts()
                          .back()
                          ->Object()
                          .Position());
         player.GetDevice().Wait(0.5f);
     }},
    {UIType::UIDailyRewardV2Gift, "daily-reward-gift",
     [](Player& player) {
         // With this row of 14 days, Collect leads on to the gift view, which is recognised by the
         // end of its text.
         MakeRegular(player, 14, 5);
         player.Tap("Collect");
         player.Expect("-day login!");
         player.GetDevice().Wait(2);
     }},
    {UIType::UIDailyRewardV1, "daily-reward-old-boxes", OpenOldPopup},
    {UIType::UIDailyRewardV1, "daily-reward-old-reward",
     [](Player& player) {
         OpenOldPopup(player);
         player.Tap("CollectGift");
         player.Expect("Here is your reward for today:");
         player.GetDevice().Wait(2);
     }},
    {UIType::UIDailyRewardV2Info, "daily-reward-info",
     [](Player& player) {
         MakeRegular(player, 3, 3);
         player.Tap("DailyRewardInfo");
         player.GetDevice().Wait(1);
     }},
};

} // namespace
} // namespace quorvel
