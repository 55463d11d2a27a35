/*
 * Tests the app component on a running engine: its start, remote values, ad units, posted work,
 * frame rate and pause, along with helpers for store receipts and banner heights. The fixture puts
 * a scripted remote configuration on the platform, and Start adds the app to the scene, attaches
 * listeners and initializes it. Tests then advance frames and read the counters and vectors the
 * listeners filled. Later remote values are written straight into the scripted service and applied
 * without another fetch.
 */
#include "services/sdk/OrvaneApp.h"

#include "FakeHost.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "platform/Platform.h"
#include "services/ads/MediationAdManager.h"
#include "services/support/NativeHelper.h"
#include "support/EngineTest.h"

#include <climits>
#include <thread>

namespace quorvel::Zentrel {
namespace {

using testing::Contains;
using testing::ElementsAre;

class OrvaneAppTest : public EngineTest {
protected:
    // Default member initializers run before this body, so service already exists when it is
    // handed over.
    OrvaneAppTest() { Platform().remoteConfig = service; }
    ~OrvaneAppTest() override { Platform().remoteConfig = std::make_shared<RemoteConfig>(); }

    // The default value and the listeners come before Initialize, so that the update for the
    // defaults is counted as well as the one for the fetch.
    OrvaneApp& Start()
    {
        OrvaneApp& host = Scene::Root().AddChild<OrvaneApp>("OrvaneApp");
        host.AddDefaultRemoteConfig("level_set_id", std::int64_t{0});
        host.OnRemoteConfigsUpdated.Add(owner, [this] { ++updates; });
        host.OnAppPerfChanged.Add(owner, [this](bool slow) { perf.push_back(slow); });
        host.OnAppPaused.Add(owner, [this](bool paused) { pauses.push_back(paused); });
        host.Initialize();
        return host;
    }

    std::shared_ptr<ScriptedRemoteConfig> service = std::make_shared<ScriptedRemoteConfig>();
    int updates = 0;
    std::vector<bool> perf;
    std::vector<bool> pauses;
};

TEST_F(OrvaneAppTest, StartsTheCloudThenTheRemoteValuesAndFetchesOnce)
{
    OrvaneApp& host = Start();
    EXPECT_EQ(OrvaneApp::Instance(), &host);
    // Initialize returns before the cloud is up; readiness comes in a later frame.
    EXPECT_FALSE(host.IsCloudReady());
    ASSERT_TRUE(RunUntil([&] { return host.RemoteConfigs()->IsFirstFetchCompleted(); }, 2));
    EXPECT_TRUE(host.IsCloudReady());
    EXPECT_EQ(updates, 2) << "the defaults, then the fetch";
    EXPECT_EQ(service->fetches, 1);
    EXPECT_EQ(host.SocialAppId(), "quorvel-social");

    // A second app leaves the first as the instance, logs an error and gets no analytics.
    OrvaneApp& second = Scene::Root().AddChild<OrvaneApp>("Second");
    second.Initialize();
    EXPECT_EQ(OrvaneApp::Instance(), &host);
    EXPECT_EQ(second.Analytics(), nullptr);
    EXPECT_THAT(Logged(Log::Channel::Error), Contains("[OrvaneApp] Orvane instance is already created!"));
}

TEST_F(OrvaneAppTest, AppliesTheFetchedAdUnitsAndKeepsTheFilesWhenNoneCame)
{
    OrvaneApp& host = Start();
    ASSERT_TRUE(RunUntil([&] { return host.RemoteConfigs()->IsFirstFetchCompleted(); }, 2));
    IAdManager& ads = *host.AdManager();
    // The ids are copied into strings, so the later comparison is with the old values even after
    // the manager has taken new ones.
    const std::string fileBanner = ads.BannerAdId();
    const std::string fileInterstitial = ads.InterstitialAdId();
    EXPECT_FALSE(fileBanner.empty());

    // The defaults named for the ids are not what is read: only the remote keys named for the network are.
    service->values = {{"banner_ad_id", quorvel::ConfigValue("elsewhere")},
                       {"interstitial_ad_id", quorvel::ConfigValue("elsewhere")}};
    host.ShouldApplyFetchedConfigs();
    EXPECT_EQ(ads.BannerAdId(), fileBanner);
    EXPECT_EQ(ads.InterstitialAdId(), fileInterstitial);

    // Assigning replaces the whole map, so the two keys tried before are gone.
    service->values = {{"MAX_android_banner_ad_id", quorvel::ConfigValue("banner-2")},
                       {"MAX_android_interstitial_ad_id", quorvel::ConfigValue("inter-2")}};
    host.ShouldApplyFetchedConfigs();
    EXPECT_EQ(ads.BannerAdId(), "banner-2");
    // The banner changes at once, but the interstitial may need some frames. The result is dropped
    // because the check below shows the actual id when the wait runs out.
    static_cast<void>(RunUntil([&] { return ads.InterstitialAdId() == "inter-2"; }, 1));
    EXPECT_EQ(ads.InterstitialAdId(), "inter-2") << "once the unit is idle";
}

TEST_F(OrvaneAppTest, HandsTheAdManagerTheTestDevicesOfTheFileAndThenOfTheRemoteValues)
{
    OrvaneApp& host = Start();
    // A cast to a reference throws when the type is wrong, so there is no null to check.
    auto& ads = dynamic_cast<MediationAdManager&>(*host.AdManager());
    EXPECT_THAT(ads.TestDevices(), testing::IsEmpty()) << "the file names none";
    service->values = {{"test_devices", quorvel::ConfigValue("device-a;;device-b")}};
    host.ShouldApplyFetchedConfigs();
    // Splitting at the semicolons keeps the empty piece between two of them, so
    // "device-a;;device-b" gives three entries.
    EXPECT_THAT(ads.TestDevices(), ElementsAre("device-a", "", "device-b"));
    service->values = {{"test_devices", quorvel::ConfigValue("")}};
    host.ShouldApplyFetchedConfigs();
    EXPECT_THAT(ads.TestDevices(), ElementsAre("device-a", "", "device-b")) << "an empty text hands nothing over";
}

TEST_F(OrvaneAppTest, RunsPostedWorkLaterAndInOrderFromAnyThread)
{
    OrvaneApp& host = Start();
    std::vector<int> order;
    host.RunOnMainThread([&] { order.push_back(1); });
    // Even work posted from the main thread waits for the next frame instead of running inside the
    // call.
    EXPECT_THAT(order, testing::IsEmpty());
    // Joining before the third post fixes the posting order at 1, 2, 3. The thread merely posts;
    // the vector is written during Step.
    std::thread([&] { host.RunOnMainThread([&] { order.push_back(2); }); }).join();
    host.RunOnMainThread([&] { order.push_back(3); });
    Step();
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_F(OrvaneAppTest, TheFrameRateMonitorSkipsFramesThatStandStill)
{
    OrvaneApp& host = Start();
    // At scale 0 frames still run but game time stands still. Ten seconds of that must not be
    // reported as a slow app.
    Time::SetScale(0);
    RunFor(10);
    EXPECT_NE(host.AverageFPS(), INT_MIN);
    EXPECT_THAT(perf, testing::IsEmpty());
    Time::SetScale(1);
    RunFor(6);
    // An average of 60 shows that the still frames did not drag the figure down.
    EXPECT_EQ(host.AverageFPS(), 60);
    EXPECT_THAT(perf, testing::IsEmpty());
    EXPECT_FALSE(host.AppInLowPerformance());
}

TEST_F(OrvaneAppTest, ReportsEachChangeOfPauseOnce)
{
    Start();
    Step();
    engine->SetPaused(true);
    // Repeating the current state reports nothing, so three calls give two entries.
    engine->SetPaused(true);
    engine->SetPaused(false);
    Step();
    EXPECT_THAT(pauses, ElementsAre(true, false));
}

TEST_F(OrvaneAppTest, AFullscreenAdDelegateDecidesMutingAndTakesTheInputSwitch)
{
    struct Delegate : IFullscreenAdDelegate {
        bool ShouldMuteVideoAd() override { return true; }
        void FullscreenAdSetAppInputActive(bool active) override { switches.push_back(active); }
        std::vector<bool> switches;
    } delegate;
    OrvaneApp& host = Start();
    // The calls go through the interface that the services hold, so they take the same way as a
    // service's own.
    IMainAppService& service = host;
    EXPECT_FALSE(service.ShouldMuteVideoAd());
    service.SetAppInputActive(false);

    host.FullscreenAdDelegate = &delegate;
    EXPECT_TRUE(service.ShouldMuteVideoAd());
    service.SetAppInputActive(false);
    service.SetAppInputActive(true);
    // The switch made before the delegate was set is not replayed to it; just the two later ones
    // are recorded.
    EXPECT_THAT(delegate.switches, ElementsAre(false, true));
}

TEST_F(OrvaneAppTest, ReadsTheOrderIdOfAStoreReceipt)
{
    // The receipt is JSON nested in text twice: Payload is a string holding an object whose json
    // is again a string holding the orderId. Each layer needs its own escaping, hence the growing
    // backslashes.
    const std::string receipt = R"({"Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.1\\\"}\"}"})";
    EXPECT_EQ(OrvaneZentrelUtils::GetIAPProductTransactionId(receipt, "store-1"), "GPA.1");
    EXPECT_EQ(OrvaneZentrelUtils::GetIAPProductTransactionId("not json", "store-1"), "store-1");
    EXPECT_EQ(OrvaneZentrelUtils::GetIAPProductTransactionId(R"({"Payload":"{}"})", "store-1"), "store-1");
    // The store's own fields beside the ones read change nothing.
    const std::string full =
        R"({"Store":"sandbox","TransactionID":"t","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"GPA.2\\\",\\\"purchaseTime\\\":5}\",\"signature\":\"s\"}"})";
    EXPECT_EQ(OrvaneZentrelUtils::GetIAPProductTransactionId(full, "store-1"), "GPA.2");
    // A Payload that is a number, an inner array, an empty text and an outer array must each fall
    // back to the store's own id.
    for (const char* broken : {R"({"Payload":7})", R"({"Payload":"{\"json\":\"[1]\"}"})", "", "[]"})
        EXPECT_EQ(OrvaneZentrelUtils::GetIAPProductTransactionId(broken, "store-1"), "store-1") << broken;
}

TEST_F(OrvaneAppTest, TheDefaultBannerHeightFollowsTheScreensPointsAndInches)
{
    struct Screen : DeviceInfo {
        std::optional<DisplayMetrics> Display() const override { return metrics; }
        std::optional<DisplayMetrics> metrics;
    };
    auto screen = std::make_shared<Screen>();
    Platform().device = screen;
    // Height in points is pixels divided by density: 780 / 2 = 390 gives 32, while 800 / 2 = 400
    // already gives 50. Points alone do not lead to 90: the third screen has about 891 points but
    // measures some 6.4 inches across and stays at 50, while the last, 5 by 8 inches or about 9.4
    // across, gets 90.
    const struct {
        DeviceInfo::DisplayMetrics display;
        int height;
    } cases[] = {
        {{.density = 2, .widthPixels = 400, .heightPixels = 780, .xdpi = 320, .ydpi = 320}, 32},
        {{.density = 2, .widthPixels = 400, .heightPixels = 800, .xdpi = 320, .ydpi = 320}, 50},
        {{.density = 2.625f, .widthPixels = 1080, .heightPixels = 2340, .xdpi = 400, .ydpi = 400}, 50},
        {{.density = 2, .widthPixels = 1600, .heightPixels = 2560, .xdpi = 320, .ydpi = 320}, 90},
    };
    for (const auto& [display, height] : cases) {
        // The metrics are changed between calls, so the helpers have to ask the device each time
        // and must not keep an earlier answer.
        screen->metrics = display;
        EXPECT_EQ(OrvaneZentrelUtils::DefaultBannerHeight(false), height) << display.heightPixels;
        EXPECT_EQ(NativeHelper::GetDeviceNativeScale(), display.density);
        EXPECT_EQ(NativeHelper::GetDeviceScreenSizeVertical(), float(display.heightPixels));
    }
    screen->metrics.reset();
    EXPECT_EQ(NativeHelper::GetDeviceNativeScale(), 1) << "a display that does not tell";
    EXPECT_EQ(NativeHelper::GetDeviceScreenSizeHorizontal(), 540) << "the picture's own size";
    EXPECT_EQ(OrvaneZentrelUtils::DefaultBannerHeight(true), 90);
    // The checks above are EXPECTs, which do not leave the test on failure, so this line still
    // runs and later tests do not meet the scripted screen.
    Platform().device = std::make_shared<DeviceInfo>();
}

} // namespace
} // namespace quorvel::Zentrel
