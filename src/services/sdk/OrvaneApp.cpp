/*
 * Builds the SDK services from the shipped settings, starts them in a fixed order and passes app
 * events on to them. Initialize constructs everything in one go; the cloud answer arrives in a
 * later frame and runs OnCloudReady, which starts analytics and hands the collected defaults to
 * the remote configuration. The first fetch then waits for both the analytics event and that
 * manager. Each frame drives the frame-rate window and the date check, and listeners hear of
 * changes through the host's events. The ready flags are polled by waiting routines, so the order
 * in which they are set matters.
 */
#include "services/sdk/OrvaneApp.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/data/Json.h"
#include "engine/data/Record.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "platform/Platform.h"
#include "services/ads/MediationAdManager.h"
#include "services/analytics/AnalyticsAgents.h"
#include "services/cloud/ServerTransport.h"
#include "services/support/NativeHelper.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace quorvel::Zentrel {
namespace {

// Compared with the truncated average: 48 still counts as normal, 47 as low.
constexpr int LowFrameRate = 48;

int DayOfMonth()
{
    return Time::Now().Day();
}

} // namespace

// Only the registered host clears the pointer. A second host that Initialize turned away must not
// unregister the first when it dies.
OrvaneApp::~OrvaneApp()
{
    if (instance == this)
        instance = nullptr;
}

// The first value for a key stays, because emplace does not overwrite. OnCloudReady passes the map
// to the remote configuration manager, so defaults belong in it before that, at the latest in an
// evtCloudInited handler.
void OrvaneApp::AddDefaultRemoteConfig(const std::string& key, ConfigDefault value)
{
    if (!defaultRemoteConfigs.emplace(key, std::move(value)).second)
        Log::Error("[OrvaneApp] The remote-configuration default " + key + " was added twice");
}

void OrvaneApp::Initialize()
{
    if (instance) {
        Log::Error("[OrvaneApp] Orvane instance is already created!");
        return;
    }
    instance = this;
    InitializeServices();
    // The answer comes in a later frame, so OnCloudReady finds all the services that
    // InitializeServices built.
    OrvaneZentrelUtils::InitCloudServices(*this, [this](bool available) {
        if (available)
            OnCloudReady();
    });
}

// The order follows the dependencies: settings first, then analytics, which the ad events take by
// reference, then ads, remote configuration, game service and feedback. GetValue throws on a
// missing key, which leaves the services further down null.
void OrvaneApp::InitializeServices()
{
    currentDay = DayOfMonth();
    appConfigs = LoadShippedAppConfigs();
    socialAppId = appConfigs.GetValue("fb_app_id", "Analytics").StringValue;
    enableFPSCounter = appConfigs.GetValue("enable_fps_counter", "General").BooleanValue();
    if (enableFPSCounter) {
        FPSUpdateInterval = static_cast<float>(appConfigs.GetValue("fps_update_interval", "General").DoubleValue());
        // The first window starts at full length; with 0 left it would close after a single frame.
        refreshFPSTimeleft = FPSUpdateInterval;
    }

    const int sessionTimeout = appConfigs.GetValue("duration_session_timeout", "Analytics").IntValue();
    analyticsManager = std::make_unique<AnalyticsManager>(sessionTimeout, *this);
    // Added before analytics starts in OnCloudReady, so the event cannot be missed. The routine
    // itself waits for the remote configuration manager, which is built further down.
    analyticsManager->OnRequiredUserPropertiesReported.Add(*this, [this] { StartRoutine(FirstFetchRemoteConfigs()); });
    const ConfigValue eventNames = appConfigs.GetValue("event_names", "Adjust");
    const ConfigValue eventTokens = appConfigs.GetValue("android_event_tokens", "Adjust");
    appConfigs.GetValue("android_app_token", "Adjust");
    analyticsManager->AddAgent(
        std::make_shared<AttributionAnalyticsAgent>(eventNames.ListValue(), eventTokens.ListValue(), *this));
    analyticsManager->AddAgent(std::make_shared<CloudAnalyticsAgent>(*this));
    if (appConfigs.GetValue("using_flurry", "Flurry").BooleanValue())
        analyticsManager->AddAgent(std::make_shared<SecondaryAnalyticsAgent>(
            appConfigs.GetValue("android_api_key", "Flurry").StringValue, sessionTimeout, false));
    interstitialAdNumber = analyticsManager->InterstitialAdNumber();
    rewardedAdNumber = analyticsManager->RewardedAdNumber();
    InitializeAds();

    remoteConfigsManager = std::make_unique<RemoteConfigsManager>(
        appConfigs.GetValue("duration_cache_expired", "RemoteConfigs").IntValue(),
        appConfigs.GetValue("duration_retry_next_fetch", "RemoteConfigs").IntValue(), *this);
    autoRunFirstFetch = appConfigs.GetValue("auto_run_first_fetch", "RemoteConfigs").BooleanValue();

    const auto ogs = [this](const char* key) { return appConfigs.GetValue(key, "OGS"); };
    orvaneGameService = std::make_unique<OrvaneGameService>(
        ogs("firebase_project_id").StringValue, ogs("ogs_root_api").StringValue, ogs("ogs_api_users").StringValue,
        ogs("ogs_user_name").StringValue, ogs("ogs_password").StringValue, ogs("max_retry_count").IntValue(),
        ogs("time_to_next_register").IntValue(), *this, Cloud::ServerTransport());
    // Both outcome handlers are in place before RegisterUser is called, so even an outcome
    // reported during that call would reach them.
    orvaneGameService->OnRegisterSuccessEvent.Add(
        *this, [this](const std::string& userId) { StartRoutine(OnOGSRegisterSuccess(userId)); });
    orvaneGameService->OnRegisterFailedEvent.Add(
        *this,
        [this](OrvaneGameService::ErrorCode code, const std::string& message) { OnOGSRegisterFailed(code, message); });
    orvaneGameService->RegisterUser();
    // Coming back to the foreground asks for the registration again; going to the background does
    // nothing here.
    OnAppPaused.Add(*this, [this](bool paused) {
        if (!paused)
            orvaneGameService->RegisterUser();
    });
    feedbackManager = std::make_unique<FeedbackManager>(appConfigs.GetValue("api_endpoint", "Feedback").StringValue,
                                                        *this, Cloud::ServerTransport());
}

// Needs appConfigs and analyticsManager to be set already, since the ad events hold a reference to
// the latter.
void OrvaneApp::InitializeAds()
{
    const auto value = [this](const char* key, const char* section) { return appConfigs.GetValue(key, section); };
    adEvents = std::make_unique<HostAdEvents>(*this, *analyticsManager);
    // The flag is read at each report, not when the lambda is made. It is false until
    // OnAdSDKStarted reads the setting, so revenue reported earlier is not logged.
    adEvents->logAdRevenue = [this](double revenue, const std::string& network, const std::string& unit,
                                    const std::string& placement, const std::string& format) {
        if (isLogAdRevenue)
            analyticsManager->LogAdRevenue(revenue, network, unit, placement, format);
    };
    Zentrel::MediationAdSettings settings{
        .sdkKey = value("MAX_SDK_key", "MAX").StringValue,
        .enablePaddingBanner = value("enable_padding_banner", "Ad").BooleanValue(),
        .usingAdaptiveBanner = value("use_adaptive_banner", "Ad").BooleanValue(),
        .bannerAdId = value("MAX_android_banner_ad_id", "MAX").StringValue,
        .interstitialAdId = value("MAX_android_interstitial_ad_id", "MAX").StringValue,
        .softlaunchAdId = value("MAX_android_softlaunch_ad_id", "MAX").StringValue,
        .coldstartAdId = value("MAX_android_coldstart_ad_id", "MAX").StringValue,
        .adBreakId = value("MAX_android_adbreak_ad_id", "MAX").StringValue,
        .rewardedAdId = value("MAX_android_rewarded_ad_id", "MAX").StringValue,
        .headerBiddingAppId = value("Amazon_android_app_id", "AMAZON").StringValue,
        .isSetUserJourney = value("MAX_set_user_journey", "MAX").BooleanValue(),
    };
    if (settings.isSetUserJourney)
        settings.userJourneyId = Preferences::GetString(PlayerPrefKey::UserIDKey);
    // The network reports its start in a later frame, once the manager stands and the host listens to it.
    auto manager = std::make_unique<MediationAdManager>(
        std::move(settings), [this] { OnAdSDKStarted(); }, *this, Platform().ads);
    manager->HeaderBiddingBannerSlotId = value("Amazon_android_banner_slot_id", "AMAZON").StringValue;
    manager->HeaderBiddingInterstitialSlotId = value("Amazon_android_interstitial_slot_id", "AMAZON").StringValue;
    manager->HeaderBiddingRewardedVideoSlotId = value("Amazon_android_rewarded_slot_id", "AMAZON").StringValue;
    manager->SetBannerPlacementId("null");
    // The manager gets a plain pointer; the host keeps ownership. adEvents is declared before
    // adManager, so on destruction the manager goes first and the listener outlives it.
    manager->SetAdEventsListener(adEvents.get());
    // An empty text has to be skipped here, as ListValue would turn it into a list of one empty
    // device id.
    if (const ConfigValue devices = value("test_devices", "Ad"); !devices.StringValue.empty())
        manager->SetTestDevices(devices.ListValue());
    adManager = std::move(manager);
}

// The user id is taken by value, because the routine may outlive the event call that delivered it.
Routine OrvaneApp::OnOGSRegisterSuccess(std::string userId)
{
    // Registration starts in Initialize and can succeed before the cloud answers; the id and the
    // event are held back until then.
    co_await WaitUntil{[this] { return isCloudReady; }};
    OrvaneZentrelUtils::SetCloudUserId(userId);
    analyticsManager->TrackEvent("OGS_RegisterUserSuccess", false);
}

void OrvaneApp::OnOGSRegisterFailed(OrvaneGameService::ErrorCode, const std::string& message)
{
    // The code is not sent.
    AnalyticsParameters parameters;
    parameters["error_message"] = message;
    analyticsManager->TrackEventWithParameters("OGS_RegisterUserFailed", parameters, false);
}

// Listeners of OnAdSDKInitialized run first, so on the first start they still see
// IsAttributionReady and IsLogAdRevenue as false.
void OrvaneApp::OnAdSDKStarted()
{
    OnAdSDKInitialized();
    appConfigs.GetValue("android_app_token", "Adjust");
    isLogAdRevenue = appConfigs.GetValue("is_log_ad_revenue", "Adjust").BooleanValue();
    isAttributionReady = true;
}

// isCloudReady is set before the event, so handlers already see the cloud as ready. Handlers may
// add their own defaults; these precede SetupDefaultConfigs, and since the first value for a key
// stays, they win over the host's. Initialize comes last because it needs the complete map.
void OrvaneApp::OnCloudReady()
{
    Log::Info("[OrvaneApp] The cloud services are ready!");
    analyticsManager->Start();
    isCloudReady = true;
    evtCloudInited();
    SetupDefaultConfigs();
    remoteConfigsManager->Initialize(defaultRemoteConfigs);
}

// Clear drops every listener of evtCloudInited, including those added to the event directly. The
// callback runs only when OnCloudReady raises the event, so it has to be set before that.
void OrvaneApp::WaitToCloudInit(std::function<void()> callback)
{
    evtCloudInited.Clear();
    evtCloudInited.Add(*this, std::move(callback));
}

void OrvaneApp::SetupDefaultConfigs()
{
    AddDefaultRemoteConfig("MAX_show_mediation_debugger",
                           appConfigs.GetValue("MAX_show_mediation_debugger", "MAX").BooleanValue());
    AddDefaultRemoteConfig("banner_ad_id", appConfigs.GetValue("MAX_android_banner_ad_id", "MAX").StringValue);
    AddDefaultRemoteConfig("interstitial_ad_id",
                           appConfigs.GetValue("MAX_android_interstitial_ad_id", "MAX").StringValue);
    // The explicit 64-bit type makes this an integer default, in line with the LongValue that
    // ShouldApplyFetchedConfigs reads.
    AddDefaultRemoteConfig("padding_banner_x_value", std::int64_t{0});
    AddDefaultRemoteConfig("padding_banner_y_value", std::int64_t{0});
    AddDefaultRemoteConfig("use_adaptive_banner", appConfigs.GetValue("use_adaptive_banner", "Ad").BooleanValue());
    AddDefaultRemoteConfig("test_devices", std::string());
}

Routine OrvaneApp::FirstFetchRemoteConfigs()
{
    // The null test comes first, as the routine may be stepped while the manager is not built yet.
    co_await WaitUntil{[this] { return remoteConfigsManager && remoteConfigsManager->IsInitialized(); }};
    if (autoRunFirstFetch) {
        Log::Info("[OrvaneApp] Start fetching Remote Configs!");
        // Every new session asks again; the manager keeps to one loop.
        remoteConfigsManager->Run();
    } else {
        // With the automatic fetch off, the host only signals that the moment has come; starting
        // the fetch is left to the listeners.
        ShouldRunFirstFetchRemoteConfigs();
    }
}

// Remote values take precedence and the shipped file fills in for empty ad ids.
// OnRemoteConfigsUpdated is raised even when one of the managers is absent and nothing was
// applied.
void OrvaneApp::ShouldApplyFetchedConfigs()
{
    if (adManager && remoteConfigsManager) {
        const auto remote = [this](const char* key) { return remoteConfigsManager->GetValue(key); };
        // Wrapping the text in a ConfigValue reuses its split at ";", so "a;b" gives two devices.
        // An empty remote text leaves the current list alone.
        if (const std::string devices = remote("test_devices").StringValue; !devices.empty())
            adManager->SetTestDevices(ConfigValue(devices).ListValue());
        std::string bannerId = remote("MAX_android_banner_ad_id").StringValue;
        if (bannerId.empty())
            bannerId = appConfigs.GetValue("MAX_android_banner_ad_id", "MAX").StringValue;
        // This switch comes from the shipped file alone. While it is off, both offsets are 0
        // whatever the remote values say.
        const bool padding = appConfigs.GetValue("enable_padding_banner", "Ad").BooleanValue();
        adManager->RefreshBannerConfigs(bannerId,
                                        padding ? static_cast<int>(remote("padding_banner_x_value").LongValue) : 0,
                                        padding ? static_cast<int>(remote("padding_banner_y_value").LongValue) : 0,
                                        remote("use_adaptive_banner").BooleanValue);
        std::string interstitialId = remote("MAX_android_interstitial_ad_id").StringValue;
        if (interstitialId.empty())
            interstitialId = appConfigs.GetValue("MAX_android_interstitial_ad_id", "MAX").StringValue;
        adManager->RefreshInterstitialConfigs(interstitialId);
        if (remote("MAX_show_mediation_debugger").BooleanValue)
            if (auto* mediation = dynamic_cast<MediationAdManager*>(adManager.get()))
                mediation->ShowMediationDebugger();
    }
    OnRemoteConfigsUpdated();
}

void OrvaneApp::RunOnMainThread(std::function<void()> action)
{
    // One queue for every thread, first in, first out, so that no report overtakes an earlier one.
    PostFromAnyThread([alive = Ref<const Lifetime>(*this), action = std::move(action)] {
        // Tested when the action runs, not when it is posted: if the host has gone in between, or
        // the function is empty, nothing happens.
        if (alive && action)
            action();
    });
}

// The returned id is what UnSubscribeAppPause takes to remove the listener; the other Subscribe
// methods work the same way.
HandlerId OrvaneApp::SubscribeAppPause(const Lifetime& owner, std::function<void(bool)> listener)
{
    return OnAppPaused.Add(owner, std::move(listener));
}

HandlerId OrvaneApp::SubscribeAppQuit(const Lifetime& owner, std::function<void()> listener)
{
    return OnAppQuitEvent.Add(owner, std::move(listener));
}

HandlerId OrvaneApp::SubscribeAppPerfChanged(const Lifetime& owner, std::function<void(bool)> listener)
{
    return OnAppPerfChanged.Add(owner, std::move(listener));
}

HandlerId OrvaneApp::SubscribeAppDateChanged(const Lifetime& owner, std::function<void()> listener)
{
    return OnDateChanged.Add(owner, std::move(listener));
}

void OrvaneApp::OnUpdate()
{
    if (enableFPSCounter)
        UpdateFrameRate();
    CheckDate();
}

// Averages the rates of single frames over a window of FPSUpdateInterval seconds, then compares
// once per window. Listeners hear only of a crossing, not of each window.
void OrvaneApp::UpdateFrameRate()
{
    const float delta = Time::Delta();
    // While the game stands still (time scale 0) a frame has no rate.
    if (delta <= 0 || Time::Scale() <= 0)
        return;
    refreshFPSTimeleft -= delta;
    // Dividing the scale by the scaled delta gives the real rate: at scale 0.5, a frame of 0.02
    // real seconds has a delta of 0.01 and counts as 0.5 / 0.01 = 50.
    FPSAccumulate += Time::Scale() / delta;
    totalFrames += 1;
    if (refreshFPSTimeleft > 0)
        return;
    // A steady 60 frames a second sums to a hair below 60 in floats: allow for that before truncating.
    const float average = FPSAccumulate / static_cast<float>(totalFrames) + 1e-3f;
    // Casting a float that is not finite to int is undefined behaviour, so INT_MIN stands in for
    // it.
    averageFPS = std::isfinite(average) ? static_cast<int>(average) : INT_MIN;
    if (averageFPS >= LowFrameRate) {
        if (appInLowPerformance) {
            Log::Warning("[OrvaneApp] App back to normal performance!");
            appInLowPerformance = false;
            OnAppPerfChanged(false);
        }
    } else if (!appInLowPerformance) {
        Log::Warning("[OrvaneApp] App is running in low performance!");
        appInLowPerformance = true;
        OnAppPerfChanged(true);
    }
    FPSAccumulate = 0;
    totalFrames = 0;
    refreshFPSTimeleft = FPSUpdateInterval;
}

void OrvaneApp::CheckDate()
{
    const int today = DayOfMonth();
    if (today == currentDay)
        return;
    // Stored before the event, so that a handler which leads back here does not raise it a second
    // time.
    currentDay = today;
    OnDateChanged();
    // The counts are read after the handlers, so they include whatever those changed. The manager
    // is null before Initialize.
    if (analyticsManager) {
        interstitialAdNumber = analyticsManager->InterstitialAdNumber();
        rewardedAdNumber = analyticsManager->RewardedAdNumber();
    }
}

void OrvaneApp::OnAppPause(bool paused)
{
    // A repeated report of the same state stops here, so listeners get strictly alternating
    // values.
    if (paused == isAppPaused)
        return;
    // The day may have changed in the background. Date handlers therefore run before the pause
    // handlers, and while IsAppPaused still says true.
    if (!paused)
        CheckDate();
    isAppPaused = paused;
    OnAppPaused(paused);
}

void OrvaneApp::OnAppQuit()
{
    OnAppQuitEvent();
}

void OrvaneApp::OnDestroyed()
{
    // Done while adEvents and the other services still exist, since the manager holds a pointer to
    // its listener.
    if (adManager)
        adManager->CleanUp();
    if (instance == this)
        instance = nullptr;
}

namespace OrvaneZentrelUtils {

QUORVEL_RECORD(AndroidStoreReceipt, Payload)
QUORVEL_RECORD(AndroidPayload, json)
QUORVEL_RECORD(AndroidReceipt, orderId)

void InitCloudServices(const Lifetime& owner, std::function<void(bool)> callback)
{
    PostToNextFrame(owner, [callback = std::move(callback)] { callback(true); });
}

void SetCloudUserId(const std::string& userId)
{
    Platform().analytics->SetUserId(userId);
}

// Unwraps three layers: the receipt's Payload text, the json text inside it, and the orderId
// inside that. A layer that does not parse or is empty ends the search with storeTransactionId, so
// the caller needs no error handling.
std::string GetIAPProductTransactionId(const std::string& receipt, const std::string& storeTransactionId)
{
    // Each layer is JSON inside a text field of the one around it; an empty text reads as none.
    const Result<AndroidStoreReceipt> storeReceipt = FromJson<AndroidStoreReceipt>(receipt);
    if (!storeReceipt || storeReceipt->Payload.empty())
        return storeTransactionId;
    const Result<AndroidPayload> payload = FromJson<AndroidPayload>(storeReceipt->Payload);
    if (!payload || payload->json.empty())
        return storeTransactionId;
    const Result<AndroidReceipt> purchase = FromJson<AndroidReceipt>(payload->json);
    return purchase && !purchase->orderId.empty() ? purchase->orderId : storeTransactionId;
}

int DefaultBannerHeight(bool)
{
    const DeviceInfo::DisplayMetrics display = NativeHelper::GetDisplayMetrics();
    // Pixels over density gives points, rounded up: 1199 pixels at density 3 are 399.67, hence
    // 400, which gives 50 and not 32.
    const int height = static_cast<int>(std::ceil(float(display.heightPixels) / display.density));
    if (height < 400)
        return 32;
    if (height < 720)
        return 50;
    const float across = float(display.widthPixels) / display.xdpi;
    const float down = float(display.heightPixels) / display.ydpi;
    // The diagonal in inches, by Pythagoras. 1600 x 2560 pixels at 320 dpi are 5 by 8 inches,
    // about 9.4 across, so 90; 1080 x 2400 at 420 dpi come to about 6.3, so 50.
    return std::sqrt(across * across + down * down) >= 6.5f ? 90 : 50;
}

} // namespace OrvaneZentrelUtils

} // namespace quorvel::Zentrel
