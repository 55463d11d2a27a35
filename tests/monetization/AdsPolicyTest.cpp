#include "engine/graphics/Image.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "events/weekly/WEScreens.h"
#include "game/CurveMove.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "monetization/ads/AdsMgr.h"
#include "monetization/ads/PopupRewardedAds.h"
#include "monetization/ads/WatchAdsForHint.h"
#include "monetization/offers/OfferPopups.h"
#include "monetization/ports/RewardedCoinsPort.h"
#include "platform/Platform.h"
#include "platform/Store.h"
#include "platform/local/HouseAds.h"
#include "services/ads/HostAdEvents.h"
#include "services/ads/IAdManager.h"
#include "services/sdk/OrvaneApp.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Sight.h"
#include "theme/Sprites.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/loading/UILoading.h"
#include "utils/layout/ScreenUtils.h"
#include "utils/timing/CustomStopwatch.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {
namespace {

/// The whole game with its house ads, which a test can make fail.
class AdsPolicyTest : public GameTest {
protected:
    AdsPolicyTest() : GameTest(Vec2{540, 960}, DateTime{2027, 1, 5, 10}, true) { device.Wait(5); }

    static HouseAds& Ads() { return dynamic_cast<HouseAds&>(*Platform().ads); }
    static GameCore& Core() { return *GameCore::Instance(); }
    static int Coins() { return UserProfile::Instance()->Coin(); }
    static bool LevelComplete() { return UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew); }
    static bool CardShows() { return UIWrapper::IsUIOpening(UIType::HouseAdCard); }

    /// Wins the level on the board and waits for what follows it: an ad, or the level-complete popup.
    bool WinAndSeeAnAd()
    {
        SolveLevel(player);
        player.WaitUntil([] { return CardShows() || LevelComplete(); }, "the level did not end");
        return CardShows();
    }

    void WatchTheCard(float seconds = HouseAds::InterstitialSeconds + 1)
    {
        device.Wait(seconds);
        player.Tap("Close");
        device.Wait(1);
    }

    /// For a test of the interstitials, which a break in the level would get in the way of.
    static void NoAdsBreaks() { CoreAdsBreak::WAIT_TIME = 0; }

    /// With no ads break in the way, a launch at level 14, where the banner shows, past the cold-start card.
    void LaunchPastTheBannersLevel()
    {
        NoAdsBreaks();
        ReachLevel(player, 14);
        device.Launch();
        device.Wait(12);
        if (CardShows())
            WatchTheCard();
    }

    bool RunUntilReady()
    {
        for (int second = 0; second < 150; ++second) {
            if (ServiceE().IsInterstitialReady())
                return true;
            device.Wait(1);
        }
        return false;
    }

    void NextLevel()
    {
        player.Tap("Next");
        player.WaitUntil([] { return !LevelComplete(); }, "the next level did not start");
        device.Wait(3);
    }
};

TEST_F(AdsPolicyTest, AnInterstitialFollowsALevelFromLevel13AtMostOnceAMinute)
{
    NoAdsBreaks();
    EnterLevel(player, 12);
    EXPECT_FALSE(WinAndSeeAnAd()) << "below level 13 there are none";
    NextLevel();
    ASSERT_TRUE(WinAndSeeAnAd());
    player.ExpectNo("LEVEL 13 COMPLETE");
    EXPECT_FALSE(Sight().Find("Close")) << "it runs its count-down first";
    WatchTheCard();
    player.Expect("LEVEL 13 COMPLETE");

    NextLevel();
    EXPECT_FALSE(WinAndSeeAnAd()) << "within the minute";
    device.Wait(60);
    NextLevel();
    EXPECT_TRUE(WinAndSeeAnAd());
    WatchTheCard();
    player.Expect("LEVEL 15 COMPLETE");
}

TEST_F(AdsPolicyTest, NoFillAFailureToDisplayOrASlowLoadNeverHoldsUpTheLevelEnd)
{
    NoAdsBreaks();
    EnterLevel(player, 13);
    ASSERT_TRUE(WinAndSeeAnAd());
    // The next load, asked for as this one closes, finds no ad.
    Ads().Faults().noFill = true;
    WatchTheCard();
    player.Expect("LEVEL 13 COMPLETE");
    NextLevel();
    device.Wait(61);
    EXPECT_FALSE(WinAndSeeAnAd()) << "no fill";
    player.Expect("LEVEL 14 COMPLETE");

    // The failed loads are tried again, backing off; once one loads, its show fails.
    Ads().Faults() = {.failToDisplay = true};
    NextLevel();
    ASSERT_TRUE(RunUntilReady());
    // The load asked for after this failure will take longer than the next level.
    Ads().Faults().loadSeconds = 100;
    EXPECT_FALSE(WinAndSeeAnAd()) << "failure to display";
    player.Expect("LEVEL 15 COMPLETE");

    Ads().Faults().failToDisplay = false;
    NextLevel();
    device.Wait(61);
    EXPECT_FALSE(ServiceE().IsInterstitialReady());
    EXPECT_FALSE(WinAndSeeAnAd()) << "slow load";
    player.Expect("LEVEL 16 COMPLETE");
    NextLevel();
    device.Wait(40);
    EXPECT_TRUE(WinAndSeeAnAd()) << "the slow ad has come";
}

TEST_F(AdsPolicyTest, TheInterstitialWaitShowsAReadyAdOrGivesUpAfterFifteenChecks)
{
    NoAdsBreaks();
    EnterLevel(player, 13);
    const auto managers = Scene::Root().GetAllInChildren<AdsMgr>();
    ASSERT_EQ(managers.size(), 1u);
    AdsMgr& ads = *managers.front();
    const auto covered = [] { return UIWrapper::GetUILoading() && UIWrapper::GetUILoading()->Object().IsActive(); };
    int givenUp = 0;

    ASSERT_TRUE(RunUntilReady());
    ads.StartRoutine(ads.IELoadingTimeout([&] { ++givenUp; }));
    device.Wait(1);
    EXPECT_TRUE(CardShows()) << "the ad that is ready shows at once";
    // The next load, asked for as this one closes, finds no ad: fifteen checks a second apart, then the callback and
    // the next level.
    Ads().Faults().noFill = true;
    WatchTheCard();
    EXPECT_EQ(givenUp, 0);
    ASSERT_FALSE(ServiceE().IsInterstitialReady());
    ads.StartRoutine(ads.IELoadingTimeout([&] { ++givenUp; }));
    EXPECT_TRUE(covered());
    device.Wait(13);
    EXPECT_EQ(givenUp, 0) << "still waiting after fourteen checks";
    device.Wait(1.5f);
    EXPECT_EQ(givenUp, 1);
    EXPECT_FALSE(CardShows());
    player.WaitUntil([covered] { return !covered(); }, "the loading screen did not go");
    player.Expect("LEVEL 14");
}

TEST_F(AdsPolicyTest, AnAdsBreakPaysItsCoinsWhenItsAdClosesAndNothingWhenItFails)
{
    EnterLevel(player, 14);
    const int before = Coins();
    player.WaitUntil([] { return CardShows(); }, "no ads break came", 120);
    EXPECT_EQ(Coins(), before) << "nothing before the ad has closed";
    WatchTheCard();
    const int paid = Coins() - before;
    EXPECT_GE(paid, 2);
    EXPECT_LE(paid, 3);
    EXPECT_FALSE(LevelComplete()) << "the level goes on";

    // The next break fails to display: no coins, and the timer starts over.
    Ads().Faults().failToDisplay = true;
    device.Wait(100);
    EXPECT_EQ(Coins() - before, paid);
    EXPECT_FALSE(CardShows());
    EXPECT_FALSE(Core().IsShowingAdsBreak());
    Ads().Faults() = {};
    player.WaitUntil([] { return CardShows(); }, "no ads break came after the failed one", 200);
}

/// The catalogue's product of that name.
ShopItemData Product(std::string_view name)
{
    for (const ShopItemData& product : ServiceE().GetPackages())
        if (product.Name == name)
            return product;
    ADD_FAILURE() << "the catalogue has no " << name;
    return {};
}

TEST_F(AdsPolicyTest, NoAdsBreakComesOverAnOfferOrTheBlockEventsIntro)
{
    struct Offer {
        UIType type;
        std::function<void()> open;
    };
    const std::vector<Offer> offers = {
        {UIType::PopupOneTimeOffer, [] { UIWrapper::OpenOneTimeOffer(Product("onetimeoffer21")); }},
        {UIType::PopupLoopBundle, [] { UIWrapper::OpenLoopBundleV2(Product("offer2tier12")); }},
        {UIType::HolidayOffer, [] { UIWrapper::OpenHolidayOffer({Product("holidayoffer01")}); }},
        {UIType::UIPopupBlockTutorial, [] { UIWrapper::OpenPopupBlockTutorial(false, false); }},
    };
    CoreAdsBreak::WAIT_TIME = 20;
    EnterLevel(player, 14);
    for (const Offer& offer : offers) {
        SCOPED_TRACE(std::string(InfoOf(offer.type).Name));
        Core().StartAdsBreakTimer(false);
        device.Wait(5);
        offer.open();
        ASSERT_TRUE(UIWrapper::IsUIOpening(offer.type));
        device.Wait(float(CoreAdsBreak::WAIT_TIME + AdsBreakClock::BONUS_WAIT_TIME + 10));
        EXPECT_FALSE(CardShows());
        EXPECT_FALSE(CoreAdsBreak::FinishSwipe) << "the timer is stopped";
        EXPECT_GE(Preferences::GetInt(PlayerPrefKey::AdsBreakOldTimeKey), 5) << "and its clock kept";
        UIWrapper::CloseUI(offer.type);
        device.Wait(1);
    }
}

TEST_F(AdsPolicyTest, TheBreaksClockKeptAtAPauseOutlivesAKillAndALaunchThatPlaysNoLevel)
{
    CoreAdsBreak::WAIT_TIME = 600;
    EnterLevel(player, 14);
    device.Wait(51);
    device.SetBackground(true);
    const int kept = Preferences::GetInt(PlayerPrefKey::AdsBreakOldTimeKey);
    EXPECT_GE(kept, 50);
    device.Kill();
    device.Launch();
    device.Wait(5);
    // Quitting from the home screen, with no level entered.
    device.Launch();
    device.Wait(5);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::AdsBreakOldTimeKey), kept);
}

TEST_F(AdsPolicyTest, AnotherUnitsFailedLoadDuringTheAdsBreakKeepsItsCoins)
{
    EnterLevel(player, 14);
    const int before = Coins();
    player.WaitUntil([] { return CardShows(); }, "no ads break came", 120);
    ASSERT_TRUE(Core().IsShowingAdsBreak());
    // Units that are reloaded behind the break's ad may fail meanwhile, without network or fill.
    ServiceE().OnInterstitialFailedToLoad();
    EXPECT_TRUE(Core().IsShowingAdsBreak()) << "the break's ad is up, and the level end must wait for it";
    WatchTheCard();
    EXPECT_GE(Coins() - before, 2) << "the break's coins are paid as its ad closes";
    EXPECT_FALSE(Core().IsShowingAdsBreak());
}

TEST_F(AdsPolicyTest, CoinsForARewardedAdArePaidOnlyForOneWatchedToItsEnd)
{
    ReachLevel(player, 14);
    device.Wait(3);
    ASSERT_TRUE(Port<RewardedCoinsPort>().IsRewardedCoinsReady());
    int closed = 0;
    Port<RewardedCoinsPort>().OpenRewardedCoins([&] { ++closed; });
    const int before = Coins();

    player.Tap("Watch");
    device.Wait(5);
    player.Tap("Close");
    device.Wait(2);
    EXPECT_EQ(Coins(), before) << "left before its end";

    device.Wait(2);
    // The coins fly from the popup's own coin, each scattered a little around it.
    std::optional<Vec2> popupCoin;
    for (const Ref<Image>& image :
         UIWrapper::GetUI<PopupRewardedAds>(UIType::PopupRewardedAds)->Object().GetAllInChildren<Image>())
        if (image->Picture == theme::Emoji::Coin())
            popupCoin = image->Object().Position();
    ASSERT_TRUE(popupCoin);
    std::vector<Vec2> flights;
    const Lifetime spy;
    ServiceE().OnRewardVideoRewarded.Add(spy, [&](const std::string&, const std::string&, double) {
        for (const Ref<CurveMove>& coin : CoinEffect::Instance()->Object().GetAllInChildren<CurveMove>())
            if (coin->Object().IsActive())
                flights.push_back(coin->Object().Position());
    });
    player.Tap("Watch");
    // The load that follows this ad finds none.
    Ads().Faults().noFill = true;
    WatchTheCard(HouseAds::RewardedSeconds + 1);
    device.Wait(2);
    ASSERT_EQ(flights.size(), 5U);
    Vec2 centre{};
    for (const Vec2 start : flights)
        centre = centre + start * (1.f / static_cast<float>(flights.size()));
    EXPECT_NEAR(centre.x, popupCoin->x, 1.5f) << "from the popup's coin";
    EXPECT_NEAR(centre.y, popupCoin->y, 1.5f) << "from the popup's coin";
    EXPECT_EQ(Coins(), before + 25);
    EXPECT_EQ(Core().TotalRewardedAdsInShopPerDay, 1);

    // With no ad to be had, the press says so once the wait is over, and closing ends the flow.
    player.Tap("Watch");
    device.Wait(6);
    player.Expect("There's a problem with loading ads.");
    player.Tap("OK");
    EXPECT_EQ(closed, 0);
    player.Tap("Close");
    device.Wait(1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsPolicyTest, TheColdStartShowsOnceADayBehindTheLoadingScreen)
{
    ReachLevel(player, 14);
    device.Launch();
    player.WaitUntil([] { return CardShows(); }, "no cold start came", 20);
    WatchTheCard();
    EXPECT_EQ(Core().TotalAdsCapColdStartPerDay, 1);

    device.Launch();
    device.Wait(15);
    EXPECT_FALSE(CardShows()) << "the day's cap is one";
}

TEST_F(AdsPolicyTest, ASoftLaunchFollowsALongAbsenceAfterALevelOfThisSession)
{
    NoAdsBreaks();
    EnterLevel(player, 13);
    SolveLevel(player);
    player.WaitUntil([] { return CardShows() || LevelComplete(); }, "the level did not end");
    if (CardShows())
        WatchTheCard();
    NextLevel();
    // Past the interstitial's cool-down, which counts only while the game runs.
    device.Wait(61);

    device.SetBackground(true);
    device.Wait(60);
    device.SetBackground(false);
    device.Wait(3);
    EXPECT_FALSE(CardShows()) << "a short absence brings none";

    device.SetBackground(true);
    device.Wait(181);
    device.SetBackground(false);
    player.WaitUntil([] { return CardShows(); }, "no soft launch came", 10);
    WatchTheCard();
    EXPECT_EQ(Core().TotalAdsCapSoftLaunchPerDay, 1);
}

TEST_F(AdsPolicyTest, RemovedAdsShowNoBannerNorInterstitial)
{
    LaunchPastTheBannersLevel();
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::HouseAdBanner));

    ServiceE().OnRemovedAdsOldSku();
    device.Wait(1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::HouseAdBanner));
    EXPECT_EQ(Preferences::GetInt(AdsMgr::RemoveAdsKey), 1);
    GameE().OnShopClosed();
    device.Wait(2);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::HouseAdBanner));

    player.Tap("Play");
    device.Wait(3);
    EXPECT_FALSE(WinAndSeeAnAd());
}

TEST_F(AdsPolicyTest, TheBannerTellsTheLayoutsWhereItsTopEdgeIs)
{
    LaunchPastTheBannersLevel();
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::HouseAdBanner));
    // Within the strip at the bottom that every screen leaves free, on a screen with no unsafe edges.
    const float top = CustomUtils::ScreenUtils::BannerYInPixel;
    EXPECT_GT(top, 0);
    EXPECT_LE(top, 0.07f * 960);
    EXPECT_EQ(CustomUtils::ScreenUtils::aproximatelyBannerHeightInPixel(), top);
}

/// Banner up at level 14, then the removal of ads arrives by `arrive`: the ads go at once and are announced once.
void AdsGoAtOnce(Player& player, Device& device, const std::function<void()>& arrive)
{
    ReachLevel(player, 14);
    device.Launch();
    device.Wait(12);
    if (UIWrapper::IsUIOpening(UIType::HouseAdCard)) {
        device.Wait(HouseAds::InterstitialSeconds + 1);
        player.Tap("Close");
        device.Wait(1);
    }
    ASSERT_TRUE(UIWrapper::IsUIOpening(UIType::HouseAdBanner));
    int announced = 0;
    const Lifetime owner;
    GameE().OnRemoveAds.Add(owner, [&](bool removed) { announced += removed ? 1 : 0; });

    arrive();
    device.Wait(2);
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(UIWrapper::IsUIOpening(UIType::HouseAdBanner)) << "the banner goes in the same run";
    EXPECT_EQ(Preferences::GetInt(AdsMgr::RemoveAdsKey), 1);
}

TEST_F(AdsPolicyTest, ABoughtRemovalOfAdsTakesTheBannerAwayAndIsAnnouncedOnce)
{
    NoAdsBreaks();
    AdsGoAtOnce(player, device, [&] {
        ServiceE().PurchasePackage("removeads599");
        player.Expect("Nothing is charged");
        player.Tap("Buy");
    });
}

TEST_F(AdsPolicyTest, ARestoredRemovalOfAdsEndsTheAdsInTheSameRun)
{
    NoAdsBreaks();
    AdsGoAtOnce(player, device, [&] {
        // Bought on the store, as on another device, and not yet known to this one.
        bool paid = false;
        const Lifetime buyer;
        Platform().store->Purchase(buyer, "removeads599", [&](const StoreResult& result) {
            if (result.receipt)
                Platform().store->Finish(*result.receipt);
            paid = result.receipt.has_value();
        });
        player.Expect("Nothing is charged");
        player.Tap("Buy");
        player.WaitUntil([&] { return paid; }, "the store took no payment");
        ASSERT_EQ(Preferences::GetInt(AdsMgr::RemoveAdsKey), 0);
        ServiceE().RequestRestorePurchase();
        player.WaitUntil([] { return static_cast<bool>(GameSettings::IS_REMOVED_AD); }, "nothing was restored");
        device.Wait(1);
        player.Expect("Your purchases have been successfully restored.");
        player.Tap("OK");
        device.Wait(1);
        player.ExpectNo("Your purchases have been successfully restored.");
    });
    player.Tap("Play");
    device.Wait(3);
    EXPECT_FALSE(WinAndSeeAnAd()) << "no interstitial after the level";
}

TEST_F(AdsPolicyTest, TheHintBubblePaysAHintForAWatchedAdOnceALevel)
{
    NoAdsBreaks();
    const Ref<WatchAdsForHintManager> bubble = WatchAdsForHintManager::Instance();
    ASSERT_TRUE(bubble);
    ASSERT_TRUE(bubble->IsEnabled) << "from the title data \"wa4h_config\"";
    const WatchAdsForHintDataConfig& config = bubble->DataConfigIns();
    EnterLevel(player, 14);
    const int hints = UserProfile::Instance()->NumberHintFree();

    // The first comes once the level has been played for its wait and then for the wait between bubbles.
    device.Wait(static_cast<float>(config.WaitTimeFromStartLevel + config.WaitTimeForNewAnswer) - 5);
    EXPECT_FALSE(bubble->IsBubbleOut());
    device.Wait(8);
    ASSERT_TRUE(bubble->IsBubbleOut());
    player.Tap("HintBubble");
    device.Wait(2);
    ASSERT_TRUE(CardShows());
    WatchTheCard(HouseAds::RewardedSeconds + 1);
    device.Wait(2);
    player.Expect("FREE HINT!");
    EXPECT_EQ(UserProfile::Instance()->NumberHintFree(), hints + 1);
    EXPECT_EQ(bubble->DataIns().WatchAdsCount, 1);
    device.Wait(4);

    // One a level: no more bubbles in this one.
    device.Wait(static_cast<float>(config.WaitTimeForNewAnswer) + 20);
    EXPECT_FALSE(bubble->IsBubbleOut());
}

TEST_F(AdsPolicyTest, WithNoAdTheBubbleSaysSoAndPaysNothing)
{
    NoAdsBreaks();
    const Ref<WatchAdsForHintManager> bubble = WatchAdsForHintManager::Instance();
    ASSERT_TRUE(bubble && bubble->IsEnabled);
    Ads().Faults().noFill = true;
    // The rewarded ad loaded at the start is used up, and the load after it finds none.
    ServiceE().ShowRewardedVideo("reward_coinshop");
    device.Wait(2);
    WatchTheCard(HouseAds::RewardedSeconds + 1);
    EnterLevel(player, 14);
    const int hints = UserProfile::Instance()->NumberHintFree();

    player.WaitUntil([&] { return bubble->IsBubbleOut(); }, "no bubble came", 120);
    player.Tap("HintBubble");
    device.Wait(6);
    player.Expect("There's a problem with loading ads.");
    player.Tap("OK");
    EXPECT_EQ(UserProfile::Instance()->NumberHintFree(), hints);
    EXPECT_EQ(bubble->DataIns().WatchAdsCount, 0);

    // A tap that paid nothing leaves the next bubble its usual wait, from the end of this one's turn.
    player.WaitUntil([&] { return !bubble->IsBubbleOut(); }, "the bubble's turn never ended", 5);
    player.WaitUntil([&] { return bubble->IsBubbleOut(); }, "no bubble came after the one that paid nothing",
                     static_cast<float>(bubble->DataConfigIns().WaitTimeForNewAnswer) + 10);
}

/// The start's timings of remote configuration and of the cold-start check, reported once the ads are set up.
class AdsStartTimingsTest : public GameTest {
protected:
    AdsStartTimingsTest() : GameTest(Vec2{540, 960}, DateTime{2027, 1, 5, 10}, true)
    {
        GameE().TrackingTimeElapsed.Add(
            owner, [this](const std::string& name, const CustomUtils::CustomStopwatch&) { reported.push_back(name); });
    }

    std::vector<std::string> reported;
};

TEST_F(AdsStartTimingsTest, TheRemoteConfigurationAndColdStartStepsAreTimedOnce)
{
    device.Wait(20);
    for (const char* step : {GameSettingsTracking::cloud_fetch_config, GameSettingsTracking::get_cold_start_config})
        EXPECT_EQ(std::ranges::count(reported, std::string(step)), 1) << step;
}

/// With no ad network at all, every load fails at once.
class AdsWithoutANetworkTest : public GameTest {};

TEST_F(AdsWithoutANetworkTest, AUnitThatFailsWaitsForTheNextAskRatherThanAskingAgainByItself)
{
    // The normal interstitial is the ads policy's own, which asks again after a growing wait.
    std::map<std::string, int> failedLoads;
    player.WaitUntil(
        [] {
            const Zentrel::OrvaneApp* host = Zentrel::OrvaneApp::Instance();
            return host && host->AdManager() && host->AdEvents();
        },
        "the ads are set up");
    Zentrel::OrvaneApp* host = Zentrel::OrvaneApp::Instance();
    const std::string policys = host->AdManager()->InterstitialAdId();
    host->AdEvents()->evtInterstitialAdFailedToLoad.Add(owner, [&](const std::string& unit) {
        if (unit != policys)
            ++failedLoads[unit];
    });
    device.Wait(60);
    EXPECT_FALSE(failedLoads.empty()) << "the units asked for at the start";
    const auto atStart = failedLoads;
    // On the home screen nothing asks for an ads break or a soft launch, and no unit asks again by itself.
    device.Wait(180);
    EXPECT_EQ(failedLoads, atStart);
}

} // namespace
} // namespace quorvel
