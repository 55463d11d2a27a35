#include "game/GameSettings.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "monetization/ads/AdsMgr.h"
#include "monetization/ads/WatchAdsForHint.h"
#include "monetization/ports/RewardedCoinsPort.h"
#include "platform/Platform.h"
#include "platform/local/HouseAds.h"
#include "platform/local/LocalReachability.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

/// A way for the ad network to let the game down.
struct Failure {
    const char* name;
    HouseAdFaults faults;
    /// Whether an ad that has loaded already still shows: only a failure to display stops that one.
    bool spoilsTheLoadedAd;
};

const Failure Failures[] = {
    {"NoFill", {.noFill = true}, false},
    {"FailureToDisplay", {.failToDisplay = true}, true},
    // Arrives long after every wait of the game for it has given up.
    {"SlowLoad", {.loadSeconds = 300}, false},
};

void PrintTo(const Failure& failure, std::ostream* out)
{
    *out << failure.name;
}

/// Every ad flow of the game against every failure of the network: each flow ends, pays nothing, leaves no overlay in
/// front of the game, and no ad turns up later by itself.
class AdFailuresTest : public GameTest, public ::testing::WithParamInterface<Failure> {
protected:
    AdFailuresTest() : GameTest(Vec2{540, 960}, DateTime{2027, 1, 5, 10}, true) {}

    static HouseAds& Ads() { return dynamic_cast<HouseAds&>(*Platform().ads); }
    static int Coins() { return UserProfile::Instance()->Coin(); }
    static bool CardShows() { return UIWrapper::IsUIOpening(UIType::HouseAdCard); }
    static bool Overlay() { return UIWrapper::IsUIOpening(UIType::Loading); }
    static bool LevelComplete() { return UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew); }

    /// From the network's start on, before anything has loaded.
    void FailFromTheStart() { Ads().Faults() = GetParam().faults; }

    /// Used up by a watched rewarded ad, so that the next one is loaded with the failure; a failure to display
    /// spoils the one already there.
    void FailTheNextRewardedAd()
    {
        if (!GetParam().spoilsTheLoadedAd) {
            ServiceE().ShowRewardedVideo("reward_coinshop");
            device.Wait(2);
            ASSERT_TRUE(CardShows());
            device.Wait(HouseAds::RewardedSeconds + 1);
            // The next load is asked for as it closes.
            Ads().Faults() = GetParam().faults;
            player.Tap("Close");
            device.Wait(2);
        }
        Ads().Faults() = GetParam().faults;
    }

    /// Nothing of the ads stays up, and nothing comes up by itself until the slow ads have long arrived.
    void ExpectAllClear()
    {
        EXPECT_FALSE(CardShows()) << Sight().Describe();
        EXPECT_FALSE(Overlay()) << "the loading overlay stays";
        EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIAdsBreakLoading));
        for (int second = 0; second < 250; ++second) {
            device.Wait(1);
            ASSERT_FALSE(CardShows()) << "an ad came up by itself after " << second << " s";
        }
    }

    /// With no ad to show, the player is told after the wait; a show that fails is closed as if skipped.
    void ExpectTheProblemSaid()
    {
        if (!GetParam().spoilsTheLoadedAd)
            player.Expect("There's a problem with loading ads.");
        if (Sight().Find("There's a problem with loading ads."))
            player.Tap("OK");
    }

    void NoAdsBreaks() { CoreAdsBreak::WAIT_TIME = 0; }
};

TEST_P(AdFailuresTest, TheLevelEndGoesOnWithoutItsInterstitial)
{
    FailFromTheStart();
    device.Wait(5);
    NoAdsBreaks();
    EnterLevel(player, 13);
    SolveLevel(player);
    player.WaitUntil([] { return CardShows() || LevelComplete(); }, "the level did not end");
    EXPECT_FALSE(CardShows());
    player.Expect("LEVEL 13 COMPLETE");
    EXPECT_FALSE(Overlay());
}

TEST_P(AdFailuresTest, AnAdsBreakPaysNothingAndThePlayGoesOn)
{
    FailFromTheStart();
    device.Wait(5);
    EnterLevel(player, 14);
    const int coins = Coins();
    // Past several turns of the break's timer.
    for (int second = 0; second < 200; ++second) {
        device.Wait(1);
        ASSERT_FALSE(CardShows());
    }
    EXPECT_EQ(Coins(), coins) << "no coins without a closed ad";
    // The last turn ends, and no other begins.
    NoAdsBreaks();
    device.Wait(20);
    EXPECT_FALSE(GameCore::Instance()->IsShowingAdsBreak());
    EXPECT_FALSE(static_cast<bool>(CoreAdsBreak::HasShownAdsBreak));
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::UIAdsBreakLoading));
    SolveLevel(player);
    player.WaitUntil([] { return CardShows() || LevelComplete(); }, "the level did not end");
}

TEST_P(AdFailuresTest, TheColdStartGivesUpAndLeavesTheHomeScreen)
{
    ReachLevel(player, 14);
    device.Launch();
    FailFromTheStart();
    // The start-up screen waits for the ad no longer than its time-out.
    player.WaitUntil([] { return static_cast<bool>(Sight().Find("Play")); }, "the home screen does not come",
                     GameSettings::TIMEOUT_LOADING_ADS_COLD_START + 5);
    ExpectAllClear();
    // A show that fails counts for the day, as the ad was asked for.
    if (!GetParam().spoilsTheLoadedAd)
        EXPECT_EQ(GameCore::Instance()->TotalAdsCapColdStartPerDay, 0);
    player.Tap("Play");
}

TEST_P(AdFailuresTest, ASoftLaunchThatCannotShowLeavesNoOverlay)
{
    // The cold start and the interstitials go by first, with no failure.
    device.Wait(5);
    NoAdsBreaks();
    EnterLevel(player, 13);
    SolveLevel(player);
    player.WaitUntil([] { return CardShows() || LevelComplete(); }, "the level did not end");
    if (CardShows()) {
        device.Wait(HouseAds::InterstitialSeconds + 1);
        player.Tap("Close");
    }
    player.Tap("Next");
    device.Wait(61);
    // A first soft launch uses up the ad that has loaded; the one loaded after it takes the failure.
    if (!GetParam().spoilsTheLoadedAd) {
        device.SetBackground(true);
        device.Wait(181);
        device.SetBackground(false);
        player.WaitUntil([] { return CardShows(); }, "no soft launch came", 10);
        device.Wait(HouseAds::InterstitialSeconds + 1);
        // The next load is asked for as it closes.
        Ads().Faults() = GetParam().faults;
        player.Tap("Close");
        device.Wait(2);
    }
    Ads().Faults() = GetParam().faults;
    device.Wait(61);

    device.SetBackground(true);
    device.Wait(181);
    device.SetBackground(false);
    device.Wait(3);
    EXPECT_FALSE(CardShows());
    EXPECT_FALSE(Overlay()) << "the soft launch's loading overlay stays";
    ExpectAllClear();
    SolveLevel(player);
    player.WaitUntil([] { return CardShows() || LevelComplete(); }, "the level did not end");
}

TEST_P(AdFailuresTest, TheShopsRewardedCoinsEndTheirFlowAndPayNothing)
{
    ReachLevel(player, 14);
    device.Wait(3);
    ASSERT_TRUE(Port<RewardedCoinsPort>().IsRewardedCoinsReady());
    int closed = 0;
    Port<RewardedCoinsPort>().OpenRewardedCoins([&] { ++closed; });
    FailTheNextRewardedAd();
    const int coins = Coins();
    player.Tap("Watch");
    device.Wait(7);
    ExpectTheProblemSaid();
    EXPECT_FALSE(CardShows());
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(closed, 0) << "the offer stays until it is closed";
    player.Tap("Close");
    device.Wait(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Coins(), coins);
    ExpectAllClear();
    EXPECT_EQ(Coins(), coins) << "a late ad pays nothing";
}

TEST_P(AdFailuresTest, TheHintBubblePaysNothingAndTheLevelGoesOn)
{
    device.Wait(5);
    NoAdsBreaks();
    const Ref<WatchAdsForHintManager> bubble = WatchAdsForHintManager::Instance();
    ASSERT_TRUE(bubble && bubble->IsEnabled);
    FailTheNextRewardedAd();
    EnterLevel(player, 14);
    const int hints = UserProfile::Instance()->NumberHintFree();
    player.WaitUntil([&] { return bubble->IsBubbleOut(); }, "no bubble came", 120);
    player.Tap("HintBubble");
    device.Wait(7);
    ExpectTheProblemSaid();
    EXPECT_FALSE(Overlay());
    ExpectAllClear();
    EXPECT_EQ(UserProfile::Instance()->NumberHintFree(), hints);
    EXPECT_EQ(bubble->DataIns().WatchAdsCount, 0);
    SolveLevel(player);
    player.WaitUntil([] { return CardShows() || LevelComplete(); }, "the level did not end");
}

/// An ad that is late but comes within the offer's wait is no failure.
using AdArrivesLateTest = AdFailuresTest;

TEST_F(AdArrivesLateTest, ARewardedAdThatLoadsWhileTheOfferWaitsBringsNoFailureMessage)
{
    ReachLevel(player, 14);
    device.Wait(3);
    int closed = 0;
    Port<RewardedCoinsPort>().OpenRewardedCoins([&] { ++closed; });
    const int coins = Coins();
    player.Tap("Watch");
    device.Wait(HouseAds::RewardedSeconds + 1);
    // The next ad takes a few seconds to load, asked for as this one closes.
    Ads().Faults().loadSeconds = 4;
    player.Tap("Close");
    device.Wait(1);
    ASSERT_FALSE(ServiceE().IsRewardedAdsReady());
    player.Tap("Watch");
    device.Wait(7);
    player.ExpectNo("There's a problem with loading ads.");
    EXPECT_TRUE(ServiceE().IsRewardedAdsReady());
    player.Tap("Watch");
    device.Wait(HouseAds::RewardedSeconds + 1);
    player.Tap("Close");
    device.Wait(2);
    EXPECT_EQ(Coins(), coins + 50);
    player.Tap("Close");
    EXPECT_EQ(closed, 1);
}

/// Without a network every load fails; the failures are heard, so that the loads are asked for again.
using AdsOfflineTest = AdFailuresTest;

TEST_F(AdsOfflineTest, InterstitialsLoadAgainOnceTheNetworkIsBack)
{
    const auto reachability = std::dynamic_pointer_cast<LocalReachability>(Platform().reachability);
    ASSERT_TRUE(reachability);
    reachability->SetReachable(false);
    device.Wait(5);
    NoAdsBreaks();
    EnterLevel(player, 13);
    device.Wait(60);
    EXPECT_FALSE(ServiceE().IsInterstitialReady());
    SolveLevel(player);
    player.WaitUntil([] { return CardShows() || LevelComplete(); }, "the level did not end");
    EXPECT_FALSE(CardShows());

    reachability->SetReachable(true);
    player.Tap("Next");
    player.WaitUntil([] { return ServiceE().IsInterstitialReady(); }, "no interstitial loaded", 120);
    device.Wait(61);
    SolveLevel(player);
    player.WaitUntil([] { return CardShows(); }, "no interstitial after the level");
}

INSTANTIATE_TEST_SUITE_P(EveryFailure, AdFailuresTest, ::testing::ValuesIn(Failures),
                         [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quorvel
