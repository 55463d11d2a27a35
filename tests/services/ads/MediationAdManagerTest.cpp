/*
 * Drives the mediation ad manager against the local house ad network and checks starting, loading,
 * showing, retrying and the banner. A test makes a request, advances time, then compares what the
 * recorder heard, what the test screen was asked to open or place, and what the callbacks
 * received. The network's faults and the reachability switch decide how a load ends. Most answers
 * come in later frames, so time must pass before they are read, and taking the recorded lines
 * empties the list for the next check.
 */
#include "services/ads/MediationAdManager.h"

#include "../FakeHost.h"
#include "engine/canvas/Camera.h"
#include "platform/Platform.h"
#include "platform/local/HouseAds.h"
#include "platform/local/LocalReachability.h"
#include "support/EngineTest.h"

namespace quorvel::Zentrel {
namespace {

/// Opens every card it is asked for, and closes it when the test says.
class TestScreen : public HouseAdScreen {
public:
    // Returning false is how the screen declines a card; closed is then dropped uncalled. Only the
    // newest card's callback is kept, so a test closes one card before it opens the next.
    bool OpenCard(const Card& card, std::function<void(bool)> closed) override
    {
        if (refuses)
            return false;
        cards.push_back(card);
        close = std::move(closed);
        return true;
    }
    void SetBanner(bool visible) override { bannerShown = visible; }
    void PlaceBanner(const Rect& pixels) override { placed = pixels; }

    // The callback is taken out before it is called, so a card opened from inside it can store its
    // own. A second Close without a new card would call an empty function, which throws.
    void Close(bool watched) { std::exchange(close, {})(watched); }

    bool refuses = false;
    std::vector<Card> cards;
    std::function<void(bool)> close;
    bool bannerShown = false;
    // Empty until the network first places a banner, which tells "never placed" from a rectangle
    // of zeros.
    std::optional<Rect> placed;
};

/// A phone's screen, as the device tells it.
struct Phone : DeviceInfo {
    std::optional<DisplayMetrics> Display() const override { return metrics; }
    DisplayMetrics metrics;
};

/// Writes down what the manager reports, in order.
class Recorder : public IAdEventsListener {
public:
    void OnBannerAdRefresh(const std::string&, const std::string& unit, const std::string&, float) override
    {
        Add("banner loaded " + unit);
    }
    void OnBannerAdFailedToLoad(const std::string& unit, const std::string&) override { Add("banner failed " + unit); }
    // Clicks and paid reports leave no line, so the expected lists need not mention them. Revenue
    // is written by OnLogAdRevenue instead.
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
    // The error text is left out of the line, unlike for failed loads, so tests compare only the
    // unit that failed to display.
    void OnInterstitialAdFailedToDisplay(const std::string& unit, const std::string&) override
    {
        Add("display failed " + unit);
    }
    void OnInterstitialAdClicked(const std::string&, const std::string&, const std::string&) override {}
    void OnInterstitialAdPaid(const std::string&, const std::string&, const std::string&, std::int64_t,
                              const std::string&, int) override
    {}
    // Rewarded ads use the same words as interstitials; the unit id in the line tells them apart.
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
        // The cast cuts the fraction off: a revenue of 0.02 is written as 0. The "revenue inter 0"
        // that tests expect therefore proves the report and its unit, not the exact amount.
        Add("revenue " + unit + " " + std::to_string(static_cast<int>(revenue)));
    }

    void Add(std::string line) { lines.push_back(std::move(line)); }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Members are public because the table of cases below holds lambdas that reach them through a
// plain reference to this fixture, which protected access would forbid in a derived test class.
class MediationAdManagerTest : public EngineTest {
public:
    // The screen is bound before the manager exists. The count must still be 0 right after
    // construction, as the start comes in a later frame; the second that follows lets it happen,
    // so test bodies begin with a started manager.
    MediationAdManagerTest()
    {
        host = &Scene::Root().AddChild<FakeHost>("Host");
        network->BindScreen(screen);
        Build({});
        EXPECT_EQ(started, 0);
        RunFor(1);
    }

    // MakeBanner puts a Phone into the platform's shared device, which would otherwise remain for
    // later tests.
    ~MediationAdManagerTest() override { Platform().device = std::make_shared<DeviceInfo>(); }

    /// A manager with these settings on top of the fixture's unit ids.
    void Build(MediationAdSettings settings)
    {
        // The old manager is destroyed before the new one is made, so the two never use the
        // network at the same time. The network, the recorder and the started count carry over
        // from one build to the next.
        manager.reset();
        // The six ids are written over whatever the caller passed, so a test can vary the other
        // settings only.
        settings.bannerAdId = "banner";
        settings.interstitialAdId = "inter";
        settings.softlaunchAdId = "soft";
        settings.coldstartAdId = "cold";
        settings.adBreakId = "break";
        settings.rewardedAdId = "rewarded";
        // The new manager has not started when Build returns; a test that needs it started must
        // let time run first.
        manager.emplace(
            settings, [this] { ++started; }, *host, network);
        manager->SetAdEventsListener(&events);
    }

    /// The banner made and loaded on this screen.
    void MakeBanner(Vec2 pixels, float density, float dpi)
    {
        // Screen size and device metrics are in place before the request, because the banner's
        // size is worked out from them.
        Screen::Open(pixels);
        auto phone = std::make_shared<Phone>();
        phone->metrics = {.density = density,
                          .widthPixels = RoundToInt(pixels.x),
                          .heightPixels = RoundToInt(pixels.y),
                          .xdpi = dpi,
                          .ydpi = dpi};
        Platform().device = phone;
        manager->RequestBanner();
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([this] { return manager->IsBannerAdActive(); }, 3));
    }

    /// Loads the unit and lets the load answer.
    void Load(bool rewarded = false)
    {
        if (rewarded)
            manager->RequestRewardedAd(false);
        else
            manager->RequestInterstitial(false);
        // One second covers the network's default load time. The lines are then dropped, along
        // with any older ones, so a load that failed goes unnoticed here and shows up only in the
        // test's later checks.
        RunFor(1);
        events.Take();
    }

    // Order matters: network is built from reachability, and manager comes last so that it is
    // destroyed first, while the host, the network and the recorder it was given still exist.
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
    // Checked before any frame runs: a request does not make the unit ready within the call.
    EXPECT_FALSE(manager->IsInterstitialReady());
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("start inter", "loaded inter"));
    ASSERT_TRUE(manager->IsInterstitialReady());

    std::vector<bool> shown;
    // An empty placement is passed on purpose; the reports below name it "null".
    manager->ShowInterstitial(
        "", [&](bool value) { shown.push_back(value); }, false);
    EXPECT_THAT(events.lines, IsEmpty()) << "nothing is reported inside the show call";
    Step(3);
    ASSERT_EQ(screen->cards.size(), 1U);
    EXPECT_EQ(screen->cards[0].seconds, HouseAds::InterstitialSeconds);
    EXPECT_THAT(events.Take(), ElementsAre("shown inter at null", "revenue inter 0"));
    EXPECT_TRUE(manager->IsPlayingFullscreenlAds());
    EXPECT_FALSE(manager->IsInterstitialReady()) << "a shown ad is used";

    // This stands for the player closing the card. Both the report and the callback have to wait
    // for a later frame, so the list is checked once before stepping and once after.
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
             // Set after the load, which has to succeed for the show to get as far as displaying.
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
        // Faults and refusal from the case before would otherwise spill into this one, as network
        // and screen are shared.
        network->Faults() = {};
        screen->refuses = false;
        each.arrange(*this);
        int calls = 0;
        // Starts as true so that the false checked below can only come from the callback.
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

    // Fill is back before the network goes away, so the next failure can have only one cause.
    network->Faults().noFill = false;
    reachability->SetReachable(false);
    manager->RequestRewardedAd(false);
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("start rewarded", "load failed rewarded: No network"));

    reachability->SetReachable(true);
    // With a load of 3 seconds, 2 seconds show only the start; the further 1.5 reach 3.5, just
    // past the answer.
    network->Faults().loadSeconds = 3;
    manager->RequestInterstitial(false);
    RunFor(2);
    EXPECT_THAT(events.Take(), ElementsAre("start inter"));
    RunFor(1.5F);
    EXPECT_THAT(events.Take(), ElementsAre("loaded inter"));
}

TEST_F(MediationAdManagerTest, AutoRetriedLoadsBackOffToAMinuteAndALoadStartsTheSequenceAgain)
{
    network->Faults().noFill = true;
    // With loads that take no time, the gaps between attempts are the retry delays alone.
    network->Faults().loadSeconds = 0;
    manager->RequestInterstitial(true);
    RunFor(0.5F);
    EXPECT_THAT(events.Take(), ElementsAre("start inter", "load failed inter: No fill"));
    // Each check sits about half a second off the retry. After the first failure near 0 the clock
    // is at 0.5; for a delay of 2 it runs to 1.5, where nothing may have happened, then to 2.5,
    // past the retry at 2. The next delay of 4 is looked at near 5.5 and 6.5. Changing the half
    // second above would shift them all.
    const auto retriesAfter = [&](float delay) {
        RunFor(delay - 1);
        EXPECT_THAT(events.Take(), IsEmpty()) << "too early for the retry after " << delay << " s";
        RunFor(1);
        EXPECT_THAT(events.Take(), ElementsAre("start inter", "load failed inter: No fill")) << delay;
    };
    // The delay doubles from 2 up to 64; the second 64 shows that it stops growing there.
    for (const float delay : {2.F, 4.F, 8.F, 16.F, 32.F, 64.F, 64.F})
        retriesAfter(delay);

    // The next retry is another 64 seconds away, and this time it fills, which ends the run of
    // failures.
    network->Faults().noFill = false;
    RunFor(64);
    EXPECT_THAT(events.Take(), ElementsAre("start inter", "loaded inter"));
    network->Faults().noFill = true;
    // Starts a new load although one is already there. It fails, and its retry comes after 2
    // seconds rather than 64, so the load that succeeded has reset the delay.
    manager->AskToReloadMutedInterstitialAd();
    RunFor(0.5F);
    EXPECT_THAT(events.Take(), ElementsAre("start inter", "load failed inter: No fill"));
    retriesAfter(2);
}

TEST_F(MediationAdManagerTest, AWaitReportsTheUnitOrItsTimeOutAndWithoutATimeOutWaitsOn)
{
    using Poll = std::pair<bool, PollFullscreenAdErrorCode>;
    std::vector<Poll> polled;
    const auto poll = [&](bool loaded, PollFullscreenAdErrorCode code) { polled.emplace_back(loaded, code); };
    // An id that belongs to no unit is answered at once, without using any of the 7 seconds.
    host->StartRoutine(manager->WaitForInterstitialAdLoadedAndCallback("unknown", poll, 7));
    EXPECT_EQ(polled, (std::vector<Poll>{{false, PollFullscreenAdErrorCode::NotRequested}}));

    // Neither unit has been requested, yet both ids are known, so these waits go on instead of
    // answering NotRequested. A time-out of 0 means no limit, not an immediate end.
    host->StartRoutine(manager->WaitForInterstitialAdLoadedAndCallback("soft", poll, 7));
    host->StartRoutine(manager->WaitForInterstitialAdLoadedAndCallback("cold", poll, 0));
    RunFor(6.5F);
    EXPECT_EQ(polled.size(), 1u) << "seven seconds have not passed";
    // Brings the total to 7.5 seconds: the "soft" wait has timed out and the "cold" one has not.
    RunFor(1);
    EXPECT_EQ(polled, (std::vector<Poll>{{false, PollFullscreenAdErrorCode::NotRequested},
                                         {false, PollFullscreenAdErrorCode::Timeout}}));
    RunFor(120);
    EXPECT_EQ(polled.size(), 2u) << "a wait without a time-out ends only with the unit";

    // The wait on "cold" is still running after two minutes, and the failed load is what finally
    // ends it.
    network->Faults().noFill = true;
    manager->RequestColdStartAd(false);
    RunFor(1);
    ASSERT_EQ(polled.size(), 3u);
    EXPECT_EQ(polled.back(), (Poll{false, PollFullscreenAdErrorCode::Failed}));

    network->Faults().noFill = false;
    Load();
    polled.clear();
    // This form takes no unit id and finds the interstitial just loaded. No frame is stepped
    // before the check, so the answer must come as the routine starts.
    host->StartRoutine(manager->WaitForInterstitialAdLoadedAndCallback(poll, 7));
    EXPECT_EQ(polled, (std::vector<Poll>{{true, PollFullscreenAdErrorCode::Success}}))
        << "a loaded unit is told in the frame the wait starts";
}

TEST_F(MediationAdManagerTest, ARewardedAdPaysOnlyWhenWatchedToItsEnd)
{
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "left early");
        // A shown ad is used up, so each round loads its own.
        Load(true);
        std::vector<std::string> calls;
        // Both callbacks write into one list, so the check also covers their order: the reward
        // comes before the close.
        manager->ShowRewardedAd(
            "reward_coinshop", [&](const std::string&, double) { calls.push_back("reward"); },
            [&](bool shown) { calls.push_back(shown ? "closed" : "not shown"); }, false);
        Step(3);
        ASSERT_FALSE(screen->cards.empty());
        EXPECT_EQ(screen->cards.back().format, AdFormat::Rewarded);
        screen->Close(watched);
        Step(3);
        std::vector<std::string> expected{"shown rewarded at reward_coinshop", "revenue rewarded 0"};
        // Leaving early removes only the earning. The ad still counts as shown, so the close
        // callback gets true in both rounds.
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
    // Two frames are enough to start the load but not to finish it, so the new id arrives in the
    // middle.
    Step(2);
    manager->RefreshInterstitialConfigs("inter2");
    EXPECT_EQ(manager->InterstitialAdId(), "inter") << "a loading unit keeps its id";
    RunFor(1);
    EXPECT_EQ(manager->InterstitialAdId(), "inter") << "and so does the ad that it loaded, until it is used";
    ASSERT_TRUE(manager->IsInterstitialReady());

    // An empty callback is allowed; the test follows the ad through the screen alone.
    manager->ShowInterstitial("", {}, false);
    Step(3);
    screen->Close(true);
    Step(3);
    // The waiting id takes over once the used ad has closed, and the old id then finds no unit.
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
    // The second request must not make a second banner: a single load and a single revenue line
    // are expected.
    manager->RequestBanner();
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("banner loaded banner", "revenue banner 0"));
    EXPECT_TRUE(manager->IsBannerAdActive());
    EXPECT_TRUE(screen->bannerShown);

    // Hidden in the half second after a load (the shop opened), it stays hidden.
    manager->RefreshBannerConfigs("banner", 0, 0, true);
    // The changed adaptive flag has the banner made again; the hide that follows falls shortly
    // after that load.
    Step(1);
    RunFor(0.3F);
    manager->DeactiveBannerAd();
    RunFor(1);
    EXPECT_FALSE(screen->bannerShown);
    // Showing takes effect inside the call, with no frame in between.
    manager->ActiveBannerAd();
    EXPECT_TRUE(screen->bannerShown);

    events.Take();
    manager->DestroyBannerAd();
    EXPECT_FALSE(screen->bannerShown);
    // New settings, a request and a show are tried in turn, and none of them may bring a destroyed
    // banner back or cause a report.
    manager->RefreshBannerConfigs("banner-2", 10, 20, false);
    manager->RequestBanner();
    manager->ActiveBannerAd();
    RunFor(2);
    EXPECT_FALSE(screen->bannerShown) << "a paid removal of ads stays paid";
    EXPECT_THAT(events.Take(), IsEmpty());
}

TEST_F(MediationAdManagerTest, SlownessHidesTheBannerUntilItPassesAndNeverOverridesTheGame)
{
    manager->RequestBanner();
    RunFor(1);
    ASSERT_TRUE(screen->bannerShown);
    // Slowness and the game's own hiding are separate reasons, and the banner is visible only
    // while neither holds.
    manager->OnAppPerfChanged(true);
    EXPECT_FALSE(screen->bannerShown);
    manager->ActiveBannerAd();
    EXPECT_FALSE(screen->bannerShown) << "the game's show waits for the slowness to pass";
    // Clearing the slowness is enough to show the banner, because the game's last word was to show
    // it.
    manager->OnAppPerfChanged(false);
    EXPECT_TRUE(screen->bannerShown);

    // Slowness while the game hides the banner, then cleared: it stays hidden.
    manager->DeactiveBannerAd();
    manager->OnAppPerfChanged(true);
    manager->OnAppPerfChanged(false);
    EXPECT_FALSE(screen->bannerShown);
}

TEST_F(MediationAdManagerTest, NewBannerSettingsDuringALoadRebuildTheBannerOnceItAnswers)
{
    for (const bool fills : {true, false}) {
        SCOPED_TRACE(fills ? "the load fills" : "the load fails");
        Build({});
        // Two seconds leave the load unanswered at the 1 second check, so the new settings arrive
        // while it runs.
        network->Faults().loadSeconds = 2;
        network->Faults().noFill = !fills;
        manager->RequestBanner();
        RunFor(1);
        EXPECT_THAT(events.Take(), IsEmpty()) << "the load is under way";

        manager->RefreshBannerConfigs(fills ? "banner-2" : "banner-3", 0, 0, true);
        // Now 3 seconds in: the first load answered at about 2 under its old id, and the remade
        // banner's answer is not out yet.
        RunFor(2);
        const std::vector<std::string> first =
            fills ? std::vector<std::string>{"banner loaded banner", "revenue banner 0"}
                  : std::vector<std::string>{"banner failed banner"};
        EXPECT_EQ(events.Take(), first) << "the first load answers";
        // The remade banner has to fill in both rounds, also in the one whose first load failed.
        network->Faults().noFill = false;
        RunFor(3);
        EXPECT_TRUE(manager->IsBannerAdActive()) << "made again with the new settings";
        EXPECT_EQ(network->BannerLayoutNow().adaptive, true);
        const std::string unit = fills ? "banner-2" : "banner-3";
        EXPECT_THAT(events.Take(), ElementsAre("banner loaded " + unit, "revenue " + unit + " 0"));

        // Hiding and showing reach the network again: the shop can take the banner away.
        RunFor(1);
        manager->DeactiveBannerAd();
        EXPECT_FALSE(screen->bannerShown);
        manager->ActiveBannerAd();
        EXPECT_TRUE(screen->bannerShown);
    }
}

TEST_F(MediationAdManagerTest, TheBannerIsSizedAndPlacedByItsPaddingAndHeightRules)
{
    struct Case {
        const char* name;
        bool padding;
        int paddingX;
        int paddingY;
        bool adaptive;
        // size and topLeft are in points, with topLeft counted down from the top of the screen;
        // position is in pixels, counted up from the bottom. An empty topLeft means the network
        // places the banner itself.
        Vec2 size;
        std::optional<Vec2> topLeft;
        Vec2 position;
    };
    // 1080 x 2340 pixels at density 3: 360 x 780 points, 5.4 inches across, so the standard banner is 50 high.
    for (const Case& c : {
             // Width is 360 - 2 * 10 = 340 and the top is 780 - 50 - 20 = 710 points. The position
             // is 10 * 3 = 30 across and (50 + 20) * 3 = 210 up. The padded adaptive case works
             // the same way with a height of 41: 780 - 41 - 20 = 719 and (41 + 20) * 3 = 183.
             Case{"padded", true, 10, 20, false, {340, 50}, Vec2{10, 710}, {30, 210}},
             Case{"padding switched off", false, 10, 20, false, {360, 50}, {}, {0, 150}},
             Case{"padding of nothing", true, 0, 0, false, {360, 50}, {}, {0, 150}},
             Case{"adaptive", false, 0, 0, true, {360, 43}, {}, {0, 129}},
             Case{"padded adaptive", true, 10, 20, true, {340, 41}, Vec2{10, 719}, {30, 183}},
         }) {
        SCOPED_TRACE(c.name);
        Build({.enablePaddingBanner = c.padding, .usingAdaptiveBanner = c.adaptive});
        manager->RefreshBannerConfigs("", c.paddingX, c.paddingY, c.adaptive);
        RunFor(1);
        // At 480 dots per inch the screen measures 2.25 by 4.875 inches, about 5.37 corner to
        // corner.
        MakeBanner({1080, 2340}, 3, 480);
        EXPECT_EQ(manager->CalculateBannerSize(), c.size);
        const BannerLayout& layout = network->BannerLayoutNow();
        EXPECT_EQ(layout.size, c.size);
        EXPECT_EQ(layout.topLeft, c.topLeft);
        EXPECT_EQ(layout.adaptive, c.adaptive);
        EXPECT_EQ(manager->BannerPositionInPixels(), c.position);
        if (c.topLeft)
            EXPECT_EQ(manager->BannerWidth(), c.size.x);
        // The network draws it where it was put: its top edge is the position the manager reports.
        ASSERT_TRUE(screen->placed);
        // Pixel rectangles grow upwards, so max.y is the banner's top edge.
        EXPECT_FLOAT_EQ(screen->placed->max.y, c.position.y);
        EXPECT_FLOAT_EQ(screen->placed->Width(), c.size.x * 3);
    }
}

TEST_F(MediationAdManagerTest, TheBannerKeepsAboveTheUnsafeStripAndBelowItsHighestRow)
{
    // A phone with a strip of 60 pixels at the bottom that the app leaves uncovered.
    const BannerScreen phone{
        .pixels = {1080, 2340}, .safeArea = {{0, 60}, {1080, 2340}}, .density = 3, .defaultHeight = 50};
    Build({.enablePaddingBanner = true});
    // Replaces the screen the manager would otherwise measure. It takes a function, and phone is
    // copied into it.
    manager->SetBannerScreen([phone] { return phone; });
    manager->RefreshBannerConfigs("", 10, 20, false);
    manager->RequestBanner();
    ASSERT_TRUE(RunUntil([this] { return manager->IsBannerAdActive(); }, 3));
    // The safe area is 2340 - 60 = 2280 pixels or 760 points high, so the top is at 690 points;
    // the reported position adds the strip of 60 to 210, making 270.
    EXPECT_EQ(network->BannerLayoutNow().topLeft, (Vec2{10, 760 - 50 - 20}));
    EXPECT_EQ(manager->BannerPositionInPixels(), (Vec2{30, 210 + 60}));

    // Adaptive, it may reach no higher than row 180: it is made again, as wide as the height that fits allows.
    Build({.usingAdaptiveBanner = true});
    manager->SetBannerScreen([phone] { return phone; });
    RunFor(1);
    // The fraction is dropped: 180.7 counts as 180, which gives exactly the 40 points of room
    // expected below.
    manager->SetSafeTopAdaptiveBanner(180.7F);
    manager->RequestBanner();
    ASSERT_TRUE(RunUntil([this] { return manager->IsBannerAdActive(); }, 3));
    // 360 points wide and 43 high (the house's adaptive rule), its top would be at 43 * 3 + 60 = 189 pixels. The room
    // is (180 - 60) / 3 = 40 points: a banner of that shape 40 high is 40 * 360 / 43 = 334.9 wide, centred.
    const BannerLayout& layout = network->BannerLayoutNow();
    EXPECT_TRUE(layout.adaptive);
    EXPECT_FLOAT_EQ(layout.size.y, 40);
    EXPECT_NEAR(layout.size.x, 334.88F, 0.01F);
    ASSERT_TRUE(layout.topLeft);
    // Centring leaves (360 - 334.88) / 2 = 12.56 points at each side, or about 37.7 pixels in the
    // position below.
    EXPECT_NEAR(layout.topLeft->x, (360 - 334.88F) / 2, 0.01F);
    EXPECT_FLOAT_EQ(layout.topLeft->y, 760 - 40);
    EXPECT_NEAR(manager->BannerWidth(), 334.88F, 0.01F);
    EXPECT_NEAR(manager->BannerPositionInPixels().x, (360 - 334.88F) / 2 * 3, 0.05F);
    // The top edge comes out at 180 pixels, right on the limit and not above it.
    EXPECT_FLOAT_EQ(manager->BannerPositionInPixels().y, 40 * 3 + 60);
}

TEST_F(MediationAdManagerTest, TheNetworkHearsTheTestDevicesTheMutingTheUserAndTheBidder)
{
    EXPECT_EQ(network->DataProcessingOptions(), std::vector<std::string>{}) << "asked for none, once started";
    ASSERT_TRUE(network->StartedBidder());
    EXPECT_FALSE(network->StartedBidder()->testMode);
    EXPECT_EQ(network->UserId(), "") << "no user journey asked for";

    Build({.headerBiddingAppId = "bid-app",
           .isHeaderBiddingTestMode = true,
           .isSetUserJourney = true,
           .userJourneyId = "player-7"});
    // Known before any frame has run, so the user id is handed over during construction, while the
    // bidder's values are checked after the start.
    EXPECT_EQ(network->UserId(), "player-7");
    EXPECT_THAT(Logged(Log::Channel::Error), testing::Contains(">>>UserID: player-7<<<"));
    RunFor(1);
    EXPECT_EQ(network->StartedBidder()->appId, "bid-app");
    EXPECT_TRUE(network->StartedBidder()->testMode);

    // The list reaches the network with the next load, not before.
    manager->SetTestDevices({"device-a", "device-b"});
    EXPECT_THAT(network->TestDevices(), IsEmpty());
    Load();
    EXPECT_THAT(network->TestDevices(), ElementsAre("device-a", "device-b"));
    EXPECT_FALSE(network->IsMuted());
    // The host's wish reaches the network together with a load, so another one is needed before it
    // can be seen.
    host->muteVideoAds = true;
    Load(true);
    EXPECT_TRUE(network->IsMuted()) << "a load the host wants silent";
    manager->SetTestDevices({"device-c"});
    manager->RequestBanner();
    RunFor(1);
    EXPECT_THAT(network->TestDevices(), ElementsAre("device-c")) << "and with the banner's";
}

TEST_F(MediationAdManagerTest, TheKeyGoesBeforeTheStartAndTheBidsAnswerGoesWithTheFirstLoad)
{
    Build({.sdkKey = "house-key"});
    // Read before time runs: the key must be there ahead of the start.
    EXPECT_EQ(network->SdkKey(), "house-key");
    // Slot ids are set on the manager after construction but before the first loads, which are the
    // ones that carry a bid.
    manager->HeaderBiddingInterstitialSlotId = "slot-i";
    manager->HeaderBiddingRewardedVideoSlotId = "slot-r";
    RunFor(1);
    Load();
    EXPECT_EQ(network->LocalExtraParameters("inter"),
              (std::map<std::string, std::string>{{"bid_response", "house:slot-i"}}));
    Load(true);
    EXPECT_EQ(network->LocalExtraParameters("rewarded"),
              (std::map<std::string, std::string>{{"bid_response", "house:slot-r"}}));
    // The interstitial kind already spent its bid on "inter", so this unit loads with no extra
    // parameters.
    manager->RequestColdStartAd(false);
    RunFor(1);
    EXPECT_THAT(network->LocalExtraParameters("cold"), IsEmpty()) << "only the first load of each kind is bid for";
    manager->HeaderBiddingBannerSlotId = "slot-b";
    manager->RequestBanner();
    RunFor(1);
    EXPECT_EQ(network->LocalExtraParameters("banner"),
              (std::map<std::string, std::string>{{"bid_response", "house:slot-b"}}))
        << "the banner is bid for at each creation";
}

TEST_F(MediationAdManagerTest, TheDebuggerOpensOnlyOnceTheNetworkHasStarted)
{
    // Counts matching log lines over the whole test, so the expected number grows from 0 to 1 to 2
    // and does not restart with a new manager.
    const auto opened = [this] {
        return std::ranges::count_if(Logged(Log::Channel::Info), [](const std::string& line) {
            return line.starts_with("[HouseAds] Debugger: key set");
        });
    };
    Build({.sdkKey = "house-key"});
    // A call made too early is dropped, not kept for later: after the start, the second call alone
    // brings the count to 1.
    manager->ShowMediationDebugger();
    EXPECT_EQ(opened(), 0) << "not started yet";
    RunFor(1);
    manager->ShowMediationDebugger();
    EXPECT_EQ(opened(), 1);
    Build({.sdkKey = "house-key", .showMediationDebugger = true});
    RunFor(1);
    EXPECT_EQ(opened(), 2) << "asked for at construction, it opens with the start";
}

TEST_F(MediationAdManagerTest, AfterCleanUpOnlyTheStartIsHeard)
{
    Build({});
    // Comes before the start has happened, so the start is still to be heard when the manager
    // stops listening.
    manager->CleanUp();
    RunFor(1);
    EXPECT_TRUE(manager->IsInitialized()) << "the start is still heard";
    // The fixture's first manager accounts for one start and this one for the other.
    EXPECT_EQ(started, 2);
    manager->RequestInterstitial(false);
    RunFor(1);
    EXPECT_THAT(events.Take(), ElementsAre("start inter")) << "the load's answer is not";
    // The request itself still goes out, but with its answer unheard the unit stays in Loading.
    EXPECT_EQ(manager->Unit("inter")->AdState, FullscreenAdState::Loading);
}

} // namespace
} // namespace quorvel::Zentrel
