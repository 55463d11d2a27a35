/*
 * Checks that the reward popups grant each reward once, double it for a watched ad, and save the
 * claim together with the coins and boosters. The fixture binds one fake to the quest and race
 * ports and records currency events in earned. Tests open a popup, tap or finish an ad, let the
 * device's time run, and then compare the profile, earned and the saved claim count. The waits
 * matter because the grant comes some time after the tap.
 */
#include "app/screens/HomeScreenTest.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/PiggyBankPort.h"
#include "game/ports/QuestPort.h"
#include "game/ports/WordRacePort.h"
#include "game/profile/ShopItemData.h"
#include "support/driver/Progress.h"
#include "ui/ports/QuestUiPort.h"
#include "ui/rewards/UIPopupReward.h"
#include "ui/rewards/UIPopupRewardAllGame.h"

#include <fmt/format.h>

namespace quorvel {
namespace {

using namespace UIWrapper;
using enum RewardType;
using testing::ElementsAre;

// Stands in for the quest, quest UI and race ports at once, so heard keeps their calls in one
// common order.
struct Features : Lifetime, QuestPort, QuestUiPort, WordRacePort {
    MissionType CurrentMissionType() const override { return MissionType::Var_B_Overlapping; }
    void TrackingTutorialQuest(const std::string& step, const std::string&) override { heard.push_back(step); }
    void IncreaseWatchAdsTimes() override { heard.emplace_back("race ad"); }

    std::vector<std::string> heard;
};

class RewardPopupsTest : public HomeScreenTest {
protected:
    RewardPopupsTest()
    {
        Bind<QuestPort>(features);
        Bind<QuestUiPort>(features);
        Bind<WordRacePort>(features);
        // Records source, reward and amount, such as "Daily_Quest Hint 2"; the last two numbers of
        // the event are left out.
        GameE().VirtualCurrencyEarn.Add(owner, [this](auto& from, auto& name, int value, int, int) {
            earned.push_back(fmt::format("{} {} {}", from, name, value));
        });
    }

    /// As an opener would, it marks the claim in what is saved.
    static void MarkClaimed() { Preferences::SetInt("Claims", Claims() + 1); }
    // Read from the preferences rather than from a member, so the count shows what survived a
    // relaunch or a kill.
    static int Claims() { return Preferences::GetInt("Claims"); }
    static bool IsOpen() { return IsUIOpening(UIType::UIPopupRewardsAllGame); }
    // Reports a finished ad as the service would. Tests call it a second time to show that a
    // repeated report grants nothing more.
    static void FinishAd() { ServiceE().OnRewardVideoRewarded("", "", 0); }

    void WatchAd(std::string_view placement)
    {
        // The handlers are tied to this local, so the ready answer and the recording of the
        // placement last only for this call.
        Lifetime ads;
        std::string asked;
        ServiceE().IsRewardedAdsReady.Add(ads, [] { return true; });
        GameE().ShowRewardedVideoAds.Add(ads, [&](const std::string& where) { asked = where; });
        player.Tap("WatchAd");
        EXPECT_EQ(asked, placement);
        FinishAd();
    }

    Features features;
    std::vector<std::string> earned;
};

TEST_F(RewardPopupsTest, TwoTapsGrantOnceAndTheCallbackComesWithTheCoins)
{
    const int coins = Profile().Coin();
    OpenUIPopupRewardsAllGame(RewardFrom::DailyQuest, {{COIN, 100}, {HINT, 2}, {REMOVEADS, 1}}, "Done", MarkClaimed);
    player.Tap("No thanks");
    // Directly after the first tap nothing is granted or marked yet, which leaves room for the
    // second tap to do harm if it were counted.
    EXPECT_EQ(Profile().Coin(), coins);
    EXPECT_EQ(Claims(), 0);
    player.Tap("No thanks");
    device.Wait(0.4f);
    EXPECT_EQ(Profile().Coin(), coins + 100);
    EXPECT_EQ(Claims(), 1);

    device.Wait(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Claims(), 1);
    EXPECT_EQ(GameSettings::InputLocked, InputType::None);
    // The hint is recorded before the coins although the coins were listed first, and removing ads
    // leaves no record at all.
    EXPECT_THAT(earned, ElementsAre("Daily_Quest Hint 2", "Daily_Quest Coin 100"));
}

TEST_F(RewardPopupsTest, AnAdDoublesTheRewardAndIsCountedOnce)
{
    OpenUIPopupRewardsAllGame(RewardFrom::WordRace, {{BEE_TIME, 10}}, "");
    WatchAd("reward_event_race_x2");
    FinishAd();
    device.Wait(2);
    // Ten minutes doubled are 20 * 60 = 1200 seconds; the tolerance of 3 covers the time that runs
    // off during the waits.
    EXPECT_NEAR(static_cast<double>(Profile().BeesFreeTimeLeft()), 20 * 60, 3);

    OpenUIPopupRewards(ERewardType::COIN, 20, 0, {});
    player.Expect("Quest 1 completed!");
    WatchAd("reward_dailyquest_x2");
    FinishAd();
    device.Wait(2);
    // The amounts are the doubled ones, 10 to 20 and 20 to 40. Each entry appears once although
    // the ad was reported finished twice.
    EXPECT_THAT(earned, ElementsAre("so_event_race Bee_Time 20", "Rewarded_Ads_Daily_Quest Coin 40"));
    EXPECT_THAT(features.heard, ElementsAre("race ad", "Rewarded_Ads_Daily_Quest"));
}

TEST_F(RewardPopupsTest, TheHiddenQuestPopupIgnoresAnotherPopupsAd)
{
    OpenUIPopupRewards(ERewardType::ROCKET, 2, 0, MarkClaimed);
    player.Tap("Collect");
    device.Wait(2);

    OpenUIPopupRewardsAllGame(RewardFrom::DailyQuest, {{COIN, 50}}, "");
    // The hidden popup would hear this ad as well. If it reacted, there would be 4 firecrackers
    // instead of 2 and a second claim.
    WatchAd("reward_dailyquest_x2");
    device.Wait(2);
    EXPECT_EQ(Profile().NumberFirecrackFree(), 2);
    EXPECT_EQ(Claims(), 1);
    EXPECT_THAT(earned, ElementsAre("Rewarded_Ads_Daily_Quest Coin 100"));
}

TEST_F(RewardPopupsTest, WhenNoAdComesItSaysSoAndCanStillBeClaimed)
{
    OpenUIPopupRewards(ERewardType::BULLEYE, 1, 0, {});
    WatchNoAdAndCollect(player);
    EXPECT_EQ(Profile().NumberBulleyesFree(), 1);
}

TEST_F(RewardPopupsTest, WatchAdWithNoAdOfItsSourceAsksOneToLoadAndShowsNone)
{
    // The handlers, counters and flags are made anew for each source, so nothing carries over from
    // the first round to the second.
    for (const RewardFrom from : {RewardFrom::ActionPhase, RewardFrom::WeeklyEvent}) {
        SCOPED_TRACE(int(from));
        Lifetime ads;
        bool isReady = false;
        int requested = 0;
        std::vector<std::string> taps;
        std::string shown;
        ServiceE().IsRewardedAdsReady.Add(ads, [&] { return isReady; });
        ServiceE().RequestRewardedVideo.Add(ads, [&] { ++requested; });
        GameE().ShowRewardedVideoAds.Add(ads, [&](const std::string& where) { shown = where; });
        GameE().ButtonTap.Add(ads, [&](const std::string& id) { taps.push_back(id); });

        const int hints = Profile().NumberHintFree();
        OpenUIPopupRewardsAllGame(from, {{HINT, 1}}, "");
        player.Tap("WatchAd");
        EXPECT_EQ(requested, 1);
        EXPECT_FALSE(Sight().Find("No thanks")) << "under the wait for the ad";
        isReady = true;
        // A loaded ad ends the wait, after which the popup's buttons can be reached again.
        ServiceE().OnRewardVideoLoaded("");
        player.Tap("WatchAd");
        // An ad is ready now, so the second tap requests no other, yet this popup has no placement
        // to show it under.
        EXPECT_EQ(requested, 1);
        EXPECT_EQ(shown, "") << "no ad of its own to show";
        EXPECT_THAT(taps, ElementsAre("btn_watch_ads", "btn_watch_ads"));

        player.Tap("No thanks");
        device.Wait(2);
        // Without an ad the plain reward is granted: one hint, not two.
        EXPECT_EQ(Profile().NumberHintFree(), hints + 1);
    }
}

TEST_F(RewardPopupsTest, WhatIsOnlyShownClosesAsItsSourceSays)
{
    const struct {
        RewardFrom from;
        bool byTap;
        bool byItself;
    } cases[] = {{RewardFrom::IAP, true, true},
                 {RewardFrom::FreePiggyBank, false, true},
                 {RewardFrom::WatchAdsForHint, true, true},
                 {RewardFrom::RequestForHint, true, true},
                 {RewardFrom::BattlePass, true, false}};
    for (const auto& [from, byTap, byItself] : cases) {
        OpenUIPopupRewardsAllGame(from, {{COIN, 5}}, "");
        device.Wait(0.5f);
        player.TapAt({});
        // Open must be the opposite of byTap: FreePiggyBank ignores the tap and has to be open
        // still, while IAP has to be closed.
        EXPECT_NE(IsOpen(), byTap) << int(from);

        // Opened afresh, so the time for closing by itself is measured from here, whatever the tap
        // did before.
        OpenUIPopupRewardsAllGame(from, {{COIN, 5}}, "");
        device.Wait(3.1f);
        EXPECT_NE(IsOpen(), byItself) << int(from);
    }
    // These sources only show what was gained, so opening them ten times must not grant anything.
    EXPECT_TRUE(earned.empty());
}

TEST_F(RewardPopupsTest, AReopenedPopupKeepsNoTimerOfTheOpeningBefore)
{
    OpenItemsIAPPuchased({.RemovesAds = true});
    OpenUIPopupRewardsAllGame(RewardFrom::DailyQuest, {{COIN, 10}}, "", MarkClaimed);
    // Four seconds outlast the time in which the purchase popup closes by itself. A timer left
    // over from it would close or claim this popup before the tap.
    device.Wait(4);
    player.Tap("No thanks");

    OpenUIPopupRewardsAllGame(RewardFrom::DailyQuest, {{HINT, 1}}, "", MarkClaimed);
    device.Wait(4);
    // Still the one claim of the first reward: the second popup has waited four seconds without
    // claiming by itself.
    EXPECT_EQ(Claims(), 1);
    player.Tap("No thanks");
    device.Wait(2);
    EXPECT_EQ(Claims(), 2);
    EXPECT_THAT(earned, ElementsAre("Daily_Quest Coin 10", "Daily_Quest Hint 1"));
}

TEST_F(RewardPopupsTest, RewardsBeyondTheSlotsAreGrantedToo)
{
    const int coins = Profile().Coin();
    OpenUIPopupRewardsAllGame(RewardFrom::WeeklyEvent, std::vector<Reward>(8, {COIN, 1}), "");
    player.Tap("No thanks");
    device.Wait(2);
    EXPECT_EQ(Profile().Coin(), coins + 8);
}

TEST_F(RewardPopupsTest, AClaimIsSavedWholeOrNotAtAll)
{
    for (const bool isKilled : {false, true}) {
        for (const float seconds : {0.f, 0.3f, 0.7f, 1.2f}) {
            SCOPED_TRACE(fmt::format("killed: {}, after {} s", isKilled, seconds));
            const int claims = Claims();
            const int coins = Profile().Coin();
            const int hints = Profile().NumberHintFree();
            OpenUIPopupRewardsAllGame(RewardFrom::DailyQuest, {{HINT, 1}, {COIN, 10}}, "", MarkClaimed);
            player.Tap("No thanks");
            device.Wait(seconds);
            if (isKilled)
                device.Kill();
            Relaunch();

            // A relaunch without a kill always saves the claim. After a kill it is saved at 0.7
            // and 1.2 seconds but not at 0 and 0.3, and the claim, the hint and the 10 coins must
            // agree each time.
            const int saved = !isKilled || seconds > 0.5f ? 1 : 0;
            EXPECT_EQ(Claims() - claims, saved);
            EXPECT_EQ(Profile().NumberHintFree() - hints, saved);
            EXPECT_EQ(Profile().Coin() - coins, 10 * saved);
        }
    }
}

TEST_F(RewardPopupsTest, NamedRewardsAreGrantedAndUnknownNamesSkipped)
{
    UIPopupRewardAllGame::ProceedRewardsDictToUserProfile(
        {{"Hints", 2}, {"hints", 9}, {"Bulleye", 1}, {"Coins", 5}, {"Bees", 3}}, "Gift");
    // Names are matched with their case, so "hints" with its 9 is skipped; the others are granted
    // in the order given.
    EXPECT_THAT(earned, ElementsAre("Gift Hint 2", "Gift Bullseye 1", "Gift Coin 5", "Gift Bee 3"));
}

} // namespace
} // namespace quorvel
