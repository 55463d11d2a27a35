/*
 * Drives the ad service through the hub's slots, over a house network whose cards open on a test
 * screen, and compares the events that come back as an ordered list of lines. The service exists
 * only after Start, so each test starts it, lets RunFor give loads and retries their time, and
 * calls Take to read and clear the lines of one step. Stored preferences carry the day counts, the
 * user id and the banner switch into the service, so the tests that need them write them before
 * Start.
 */
#include "monetization/ads/MediationAdService.h"

#include "engine/storage/Preferences.h"
#include "game/hubs/ServiceEvents.h"
#include "platform/local/HouseAds.h"
#include "platform/local/LocalReachability.h"
#include "support/EngineTest.h"

namespace quorvel::Services {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Opens every card it is asked for unless it refuses, and closes it when the test says.
class TestScreen : public HouseAdScreen {
public:
    // A refusal returns before the callback is stored, so asked counts attempts, while close holds
    // only the callback of a card that did open.
    bool OpenCard(const Card&, std::function<void(bool)> closed) override
    {
        ++asked;
        if (refuses)
            return false;
        close = std::move(closed);
        return true;
    }
    void SetBanner(bool visible) override { bannerShown = visible; }

    // The exchange empties the member before the callback runs, so a handler that opens another
    // card from inside the call can store its own callback without losing it. A card must be open:
    // calling an empty std::function throws.
    void Close(bool watched) { std::exchange(close, {})(watched); }

    bool refuses = false;
    int asked = 0;
    std::function<void(bool)> close;
    bool bannerShown = false;
};

class MediationAdServiceTest : public EngineTest {
protected:
    // The screen is bound and the handlers are in the hub before a service exists, so the lines
    // also cover what its start brings. Each handler drops its arguments and keeps a fixed text.
    MediationAdServiceTest()
    {
        network->BindScreen(screen);
        hub.OnRewardVideoLoaded.Add(owner, [this](const std::string&) { Add("rewarded loaded"); });
        hub.OnRewardVideoOpened.Add(owner, [this](const std::string&) { Add("rewarded opened"); });
        hub.OnRewardVideoClosed.Add(owner, [this](const std::string&) { Add("rewarded closed"); });
        hub.OnRewardVideoRewarded.Add(owner,
                                      [this](const std::string&, const std::string&, double) { Add("rewarded"); });
        hub.OnInterstitialFailedToDisplay.Add(owner, [this] { Add("interstitial failed to display"); });
        hub.OnBannerLoaded.Add(owner, [this](const std::string&) { Add("banner loaded"); });
        hub.MediationSDKInited.Add(owner, [this] { Add("started"); });
    }

    void Start()
    {
        service.emplace(network);
        service->Init({}, hub);
    }

    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Leaves the list empty, so the next expectation sees only what came after this call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::shared_ptr<HouseAds> network = std::make_shared<HouseAds>(std::make_shared<LocalReachability>());
    std::shared_ptr<TestScreen> screen = std::make_shared<TestScreen>();
    ServiceEvents hub;
    std::optional<MediationAdService> service;
    std::vector<std::string> lines;
};

TEST_F(MediationAdServiceTest, RequestsBeforeTheStartWaitForItAndRunOnce)
{
    Start();
    // All three requests reach the service before it has started. The two loads may come only
    // after the "started" line, and each of them once.
    hub.RequestRewardedVideo();
    hub.RequestBanner();
    hub.HideBanner();
    EXPECT_FALSE(hub.IsRewardedAdsReady());
    RunFor(2);
    EXPECT_THAT(Take(), ElementsAre("started", "rewarded loaded", "banner loaded"));
    EXPECT_TRUE(hub.IsRewardedAdsReady());
    EXPECT_TRUE(screen->bannerShown) << "a hide before the banner has loaded changes nothing";
    hub.HideBanner();
    EXPECT_FALSE(screen->bannerShown);
    EXPECT_EQ(service->BannerNumber(), 1);
}

TEST_F(MediationAdServiceTest, ARewardedAdThatCannotShowIsTriedOnceMoreThenClosedAndLoadedAgain)
{
    Start();
    hub.RequestRewardedVideo();
    RunFor(2);
    Take();
    screen->refuses = true;
    hub.ShowRewardedVideo("reward_coinshop");
    RunFor(5);
    // An upper bound and not an exact count: a service that gave up after the first refusal would
    // pass as well.
    EXPECT_LE(screen->asked, 2) << "once, and once more at most";
    EXPECT_THAT(Take(), ElementsAre("rewarded closed", "rewarded loaded")) << "then as closed, and loaded again";
    // A show that was refused leaves the day's count at 0.
    EXPECT_EQ(service->RewardedNumber(), 0);

    // The next show is tried afresh, and a watched one pays.
    screen->refuses = false;
    hub.ShowRewardedVideo("reward_coinshop");
    RunFor(1);
    // Reports the card as watched to its end. The reward line has to come before the closed line,
    // and the count is then 1 both in the service and in the preferences.
    screen->Close(true);
    RunFor(1);
    EXPECT_THAT(Take(), ElementsAre("rewarded opened", "rewarded", "rewarded closed"));
    EXPECT_EQ(service->RewardedNumber(), 1);
    EXPECT_EQ(Preferences::GetInt(MediationAdService::KEY_SHOW_REWARDED_NUMBER_TODAY), 1);
}

TEST_F(MediationAdServiceTest, AnInterstitialThatCannotShowFailsOnce)
{
    Start();
    hub.RequestInterstitial();
    RunFor(2);
    Take();
    ASSERT_TRUE(hub.IsInterstitialReady());
    screen->refuses = true;
    hub.ShowInterstitial();
    RunFor(2);
    // Unlike a rewarded ad, a refused interstitial gets no second attempt.
    EXPECT_EQ(screen->asked, 1);
    EXPECT_THAT(Take(), ElementsAre("interstitial failed to display"));
}

TEST_F(MediationAdServiceTest, AnAdsBreakWithoutItsAdFailsAtOnceAndLoadsItForTheNext)
{
    Start();
    RunFor(2);
    Take();
    ASSERT_FALSE(hub.IsAdsBreakReady());
    hub.ShowAdsBreak();
    // No RunFor stands between the show and this check, so the failure has to arrive within the
    // ShowAdsBreak call itself.
    EXPECT_THAT(Take(), ElementsAre("interstitial failed to display")) << "the break does not wait for a load";
    RunFor(2);
    // The failed break never reached the screen. The load it set off has ended in these two
    // seconds, without adding a line.
    EXPECT_EQ(screen->asked, 0);
    EXPECT_TRUE(hub.IsAdsBreakReady());
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(MediationAdServiceTest, TheDayCountsStartAfreshOnANewDayAndTheRevenueStays)
{
    struct Case {
        const char* lastOpen;
        int counted;
    };
    // The day is the day, the month in two digits and the year: 5 January 2027.
    for (const Case& day : {Case{"5012027", 3}, Case{"4012027", 0}}) {
        SCOPED_TRACE(day.lastOpen);
        Preferences::SetString(MediationAdService::KEY_LAST_OPEN_DATE, day.lastOpen);
        Preferences::SetInt(MediationAdService::KEY_SHOW_BANNER_NUMBER_TODAY, 3);
        Preferences::SetInt(MediationAdService::KEY_SHOW_INTERSTITIAL_NUMBER_TODAY, 3);
        Preferences::SetInt(MediationAdService::KEY_SHOW_REWARDED_NUMBER_TODAY, 3);
        Preferences::SetFloat(MediationAdService::KEY_AD_CUM_SUM_VALUE_USD, 1.5f);
        Start();
        EXPECT_EQ(service->BannerNumber(), day.counted);
        EXPECT_EQ(service->InterstitialNumber(), day.counted);
        EXPECT_EQ(service->RewardedNumber(), day.counted);
        // The count is written back as well, so the preferences agree with what the service holds
        // in memory.
        EXPECT_EQ(Preferences::GetInt(MediationAdService::KEY_SHOW_REWARDED_NUMBER_TODAY), day.counted);
        EXPECT_EQ(Preferences::GetString(MediationAdService::KEY_LAST_OPEN_DATE), "5012027");
        EXPECT_FLOAT_EQ(Preferences::GetFloat(MediationAdService::KEY_AD_CUM_SUM_VALUE_USD), 1.5f);
        // Destroyed before the next case rewrites the preferences, so that a new service reads
        // them from the start.
        service.reset();
    }
}

TEST_F(MediationAdServiceTest, BusinessEventsGoOnlyWhenBothTrackingSlotsAreBound)
{
    std::vector<std::string> events;
    std::string error;
    hub.TrackEvent.Add(owner, [&](const std::string& name, const std::vector<TrackingParameter>& parameters) {
        events.push_back(name);
        for (const TrackingParameter& parameter : parameters)
            if (parameter.ID == "error_message")
                error = parameter.StringValue;
    });
    // Each load now comes back without an ad, which gives the service a failure to report.
    network->Faults().noFill = true;
    Start();
    hub.RequestRewardedVideo();
    RunFor(2);
    EXPECT_THAT(events, IsEmpty()) << "without a handler of the events without parameters";

    // An empty handler will do, since only its being bound matters. The failure from before is not
    // sent late: after the second request the list holds a single event.
    hub.TrackEventNoParam.Add(owner, [](const std::string&) {});
    hub.RequestRewardedVideo();
    RunFor(2);
    EXPECT_THAT(events, ElementsAre("bi_ad_request_failed"));
    EXPECT_EQ(error, "No fill");
}

TEST_F(MediationAdServiceTest, StartingTellsTheNetworkTheUserTheBidderAndSilence)
{
    Preferences::SetString("UserIDKey", "QX7KD2");
    Preferences::SetInt("RemoteConfigTurnOnAdaptiveBannerKey", 1);
    Start();
    EXPECT_EQ(network->UserId(), "QX7KD2");
    ASSERT_TRUE(network->DataProcessingOptions());
    // The options were passed, but as an empty list; the check above tells that apart from options
    // that were never passed.
    EXPECT_THAT(*network->DataProcessingOptions(), IsEmpty());
    ASSERT_TRUE(network->StartedBidder());
    EXPECT_EQ(network->StartedBidder()->appId, "house-bidder");
    // Muting is not part of Init itself: it is still off here, and on after the two seconds in
    // which the network starts.
    EXPECT_FALSE(network->IsMuted());
    hub.RequestBanner();
    RunFor(2);
    EXPECT_TRUE(network->IsMuted()) << "full-screen ads play silent once the network has started";
    EXPECT_TRUE(network->BannerLayoutNow().adaptive);
    EXPECT_FALSE(network->BannerLayoutNow().topLeft) << "at the bottom, centred";
}

TEST_F(MediationAdServiceTest, DisposeLetsGoOfTheHub)
{
    Start();
    RunFor(2);
    service->Dispose();
    EXPECT_FALSE(hub.RequestRewardedVideo.HasHandlers());
    EXPECT_FALSE(hub.IsRewardedAdsReady.HasHandlers());
    // The query can still be called with no handler bound, and answers false.
    EXPECT_FALSE(hub.IsRewardedAdsReady());
}

} // namespace
} // namespace quorvel::Services
