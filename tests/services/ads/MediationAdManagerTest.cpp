#include "services/ads/MediationAdManager.h"

#include "../FakeHost.h"
#include "platform/local/HouseAds.h"
#include "platform/local/LocalReachability.h"
#include "support/EngineTest.h"

namespace quorvel::Zentrel {
namespace {

/// Opens every card it is asked for, and closes it when the test says.
class TestScreen : public HouseAdScreen {
public:
    bool OpenCard(const Card& card, std::function<void(bool)> closed) override
    {
        if (refuses)
            return false;
        cards.push_back(card);
        close = std::move(closed);
        return true;
    }
    void SetBanner(bool visible) override { bannerShown = visible; }

    void Close(bool watched) { std::exchange(close, {})(watched); }

    bool refuses = false;
    std::vector<Card> cards;
    std::function<void(bool)> close;
    bool bannerShown = false;
};

/// Writes down what the manager reports, in order.
class Recorder : public IAdEventsListener {
public:
    void OnBannerAdRefresh(const std::string&, const std::string& unit, const std::string&, float) override
    {
        Add("banner loaded " + unit);
    }
    void OnBannerAdFailedToLoad(const std::string& unit, const std::string&) override { Add("banner failed " + unit); }
    void OnBannerAdClicked(const std::string&, const std::string&, const std::string&) override {}
    void OnBannerAdPaid(const std::string&, const std::string&, const std::string&, std::int64_t, const std::string&,
                        int) override
    {}
    void OnInterstitialAdStartLoading(const std::string& unit) override { Add("start " + unit); }
    void OnInterstitialAdLoaded(const std::string& unit, const std::string&) override { Add("loaded " + unit); }
    void OnInterstitialAdShow(const std::string& placement, const std::string& unit, const std::string&, float) override
    {
        Add("shown " + unit + " at " + placement);
    }
    void OnInterstitialAdClosed(const std::string& placement, const std::string& unit) override
    {
        Add("closed " + unit + " at " + placement);
    }
    void OnInterstitialAdFailedToLoad(const std::string& unit, const std::string& error) override
    {
        Add("load failed " + unit + ": " + error);
    }
    void OnInterstitialAdFailedToDisplay(const std::string& unit, const std::string&) override
    {
        Add("display failed " + unit);
    }
    void OnInterstitialAdClicked(const std::string&, const std::string&, const std::string&) override {}
    void OnInterstitialAdPaid(const std::string&, const std::string&, const std::string&, std::int64_t,
                              const std::string&, int) override
    {}
    void OnRewardedAdStartLoading(const std::string& unit) override { Add("start " + unit); }
    void OnRewardedAdLoaded(const std::string& unit, const std::string&) override { Add("loaded " + unit); }
    void OnRewardedAdShow(const std::string& placement, const std::string& unit, const std::string&) override
    {
        Add("shown " + unit + " at " + placement);
    }
    void OnRewardedAdClosed(const std::string& placement, const std::string& unit) override
    {
        Add("closed " + unit + " at " + placement);
    }
    void OnRewardedAdUserEarned(const std::string&, const std::string& unit, const std::string&, float) override
    {
        Add("earned " + unit);
    }
    void OnRewardedAdFailedToLoad(const std::string& unit, const std::string& error) override
    {
        Add("load failed " + unit + ": " + error);
    }
    void OnRewardedAdFailedToShow(const std::string&, const std::string& unit, const std::string&) override
    {
        Add("display failed " + unit);
    }
    void OnRewardedAdPaid(const std::string&, const std::string&, const std::string&, std::int64_t, const std::string&,
                          int) override
    {}
    void OnLogAdRevenue(double revenue, const std::string&, const std::string& unit, const std::string&,
                        const std::string&) override
    {
        Add("revenue " + unit + " " + std::to_string(static_cast<int>(revenue)));
    }

    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MediationAdManagerTest : public EngineTest {
public:
    MediationAdManagerTest()
    {
        host = &Scene::Root().AddChild<FakeHost>("Host");
        network->BindScreen(screen);
        manager.emplace(
            MediationAdSettings{.bannerAdId = "banner",
                                .interstitialAdId = "inter",
                                .softlaunchAdId = "soft",
                                .coldstartAdId = "cold",
                                .adBreakId = "break",
                                .rewardedAdId = "rewarded"},
            [this] { ++started; }, *host, network);
        manager->SetAdEventsListener(&events);
        EXPECT_EQ(started, 0);
        RunFor(1);
    }

    /// Loads the unit and lets the load answer.
    void Load(bool rewarded = false)
    {
        if (rewarded)
            manager->RequestRewardedAd(false);
        else
            manager->RequestInterstitial(false);
        RunFor(1);
        events.Take();
    }

    std::shared_ptr<LocalReachability> reachability = std::make_shared<LocalReachability>();
    std::shared_ptr<HouseAds> network = std::make_shared<HouseAds>(reachability);
    std::shared_ptr<TestScreen> screen = std::make_shared<TestScreen>();
    FakeHost* host = nullptr;
    Recorder events;
    int started = 0;
    std::optional<MediationAdManager> manager;
};

TEST_F(MediationAdManagerTest, StartsInALaterFrameThanItsConstruction)
{
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(manager->IsInitialized());
}

TEST_F(MediationAdManagerTest, AnInterstitialLoadsThenShowsOpenedFirstAndClosesOnceInALaterFrame)
{
    manager->RequestInterstitial(false);
    EXPECT_FALSE(manager->IsInterstitialReady());
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("start inter", "loaded inter"));
    ASSERT_TRUE(manager->IsInterstitialReady());

    std::vector<bool> shown;
    manager->ShowInterstitial(
        "", [&](bool value) { shown.push_back(value); }, false);
    EXPECT_THAT(events.lines, IsEmpty()) << "nothing is reported inside the show call";
    Step(3);
    ASSERT_EQ(screen->cards.size(), 1U);
    EXPECT_EQ(screen->cards[0].seconds, HouseAds::InterstitialSeconds);
    EXPECT_THAT(events.Take(), ElementsAre("shown inter at null", "revenue inter 0"));
    EXPECT_TRUE(manager->IsPlayingFullscreenlAds());
    EXPECT_FALSE(manager->IsInterstitialReady()) << "a shown ad is used";

    screen->Close(true);
    EXPECT_THAT(shown, IsEmpty()) << "never inside the player's tap";
    Step(3);
    EXPECT_THAT(events.Take(), ElementsAre("closed inter at null"));
    EXPECT_THAT(shown, ElementsAre(true));
    EXPECT_FALSE(manager->IsPlayingFullscreenlAds());
}

TEST_F(MediationAdManagerTest, EveryWayAShowCannotHappenEndsInOneFailureAndOneFalse)
{
    struct Case {
        const char* name;
        std::function<void(MediationAdManagerTest&)> arrange;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases{
        {"not loaded", [](MediationAdManagerTest&) {}, {"display failed inter"}},
        {"fails to display",
         [](MediationAdManagerTest& test) {
             test.Load();
             test.network->Faults().failToDisplay = true;
         },
         {"display failed inter"}},
        {"no screen to show it on",
         [](MediationAdManagerTest& test) {
             test.Load();
             test.screen->refuses = true;
         },
         {"display failed inter"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        network->Faults() = {};
        screen->refuses = false;
        each.arrange(*this);
        int calls = 0;
        bool shown = true;
        manager->ShowInterstitial(
            "inter_actionphase_normal", [&](bool value) { ++calls, shown = value; }, false);
        RunFor(1);
        EXPECT_EQ(events.Take(), each.reported);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(shown);
        EXPECT_FALSE(manager->IsPlayingFullscreenlAds());
    }
}

TEST_F(MediationAdManagerTest, LoadsFailWithoutFillOrNetworkAndAreAnsweredAfterTheirDelay)
{
    network->Faults().noFill = true;
    manager->RequestInterstitial(false);
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("start inter", "load failed inter: No fill"));
    EXPECT_TRUE(manager->IsInterstitialAdFailedToLoad());

    network->Faults().noFill = false;
    reachability->SetReachable(false);
    manager->RequestRewardedAd(false);
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("start rewarded", "load failed rewarded: No network"));

    reachability->SetReachable(true);
    network->Faults().loadSeconds = 3;
    manager->RequestInterstitial(false);
    RunFor(2);
    EXPECT_THAT(events.Take(), ElementsAre("start inter"));
    RunFor(1.5F);
    EXPECT_THAT(events.Take(), ElementsAre("loaded inter"));
}

TEST_F(MediationAdManagerTest, ARewardedAdPaysOnlyWhenWatchedToItsEnd)
{
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "left early");
        Load(true);
        std::vector<std::string> calls;
        manager->ShowRewardedAd(
            "reward_coinshop", [&](const std::string&, double) { calls.push_back("reward"); },
            [&](bool shown) { calls.push_back(shown ? "closed" : "not shown"); }, false);
        Step(3);
        ASSERT_FALSE(screen->cards.empty());
        EXPECT_EQ(screen->cards.back().format, AdFormat::Rewarded);
        screen->Close(watched);
        Step(3);
        std::vector<std::string> expected{"shown rewarded at reward_coinshop", "revenue rewarded 0"};
        if (watched)
            expected.push_back("earned rewarded");
        expected.push_back("closed rewarded at reward_coinshop");
        EXPECT_EQ(events.Take(), expected);
        const std::vector<std::string> callbacks =
            watched ? std::vector<std::string>{"reward", "closed"} : std::vector<std::string>{"closed"};
        EXPECT_EQ(calls, callbacks);
    }
}

TEST_F(MediationAdManagerTest, ANewInterstitialIdWaitsUntilTheUnitIsIdle)
{
    manager->RequestInterstitial(false);
    Step(2);
    manager->RefreshInterstitialConfigs("inter2");
    EXPECT_EQ(manager->InterstitialAdId(), "inter") << "a loading unit keeps its id";
    RunFor(1);
    EXPECT_EQ(manager->InterstitialAdId(), "inter") << "and so does the ad that it loaded, until it is used";
    ASSERT_TRUE(manager->IsInterstitialReady());

    manager->ShowInterstitial("", {}, false);
    Step(3);
    screen->Close(true);
    Step(3);
    EXPECT_EQ(manager->InterstitialAdId(), "inter2");
    EXPECT_NE(manager->Unit("inter2"), nullptr);
    EXPECT_EQ(manager->Unit("inter"), nullptr);
    events.Take();
    manager->RequestInterstitial(false);
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("start inter2", "loaded inter2"));
    EXPECT_TRUE(manager->IsInterstitialReady());
}

TEST_F(MediationAdManagerTest, TheBannerHonoursItsHideReasonsAndStaysGoneOnceDestroyed)
{
    manager->RequestBanner();
    manager->RequestBanner();
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("banner loaded banner", "revenue banner 0"));
    EXPECT_TRUE(manager->IsBannerAdActive());
    EXPECT_TRUE(screen->bannerShown);

    // Hidden in the half second after a load (the shop opened), it stays hidden.
    manager->RefreshBannerConfigs("banner", 0, 0, true);
    Step(1);
    RunFor(0.3F);
    manager->DeactiveBannerAd();
    RunFor(1);
    EXPECT_FALSE(screen->bannerShown);
    manager->ActiveBannerAd();
    EXPECT_TRUE(screen->bannerShown);

    events.Take();
    manager->DestroyBannerAd();
    EXPECT_FALSE(screen->bannerShown);
    manager->RefreshBannerConfigs("banner-2", 10, 20, false);
    manager->RequestBanner();
    manager->ActiveBannerAd();
    RunFor(2);
    EXPECT_FALSE(screen->bannerShown) << "a paid removal of ads stays paid";
    EXPECT_THAT(events.Take(), IsEmpty());
}

} // namespace
} // namespace quorvel::Zentrel
