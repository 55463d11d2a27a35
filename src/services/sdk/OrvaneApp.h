#pragma once

#include "engine/scene/Component.h"
#include "platform/RemoteConfig.h"
#include "services/ads/HostAdEvents.h"
#include "services/ads/IAdManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/sdk/AppConfigs.h"
#include "services/sdk/FeedbackManager.h"
#include "services/sdk/IMainAppService.h"
#include "services/sdk/OrvaneGameService.h"
#include "services/sdk/RemoteConfigsManager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quorvel::Zentrel {

/// What the game may say about full-screen ads: whether their video is muted, and its own input while one is up.
class IFullscreenAdDelegate {
public:
    virtual ~IFullscreenAdDelegate() = default;
    virtual bool ShouldMuteVideoAd() = 0;
    virtual void FullscreenAdSetAppInputActive(bool active) = 0;
};

/// The SDK host: reads the configuration file, builds the SDK services, starts them, and links them to the app (main
/// thread, routines, pause, quit, date change, frame rate). One per run, made by the bridge.
class OrvaneApp : public Component, public IMainAppService {
public:
    /// The running host; null before Initialize and after the host is gone.
    static OrvaneApp* Instance() { return instance; }
    static constexpr bool MediationEnabled = true;

    ~OrvaneApp() override;

    /// A key may be added once only; a second time is logged and ignored.
    void AddDefaultRemoteConfig(const std::string& key, ConfigDefault value);
    /// Builds the services from `app_configs` and starts the cloud check. Throws AppConfigsError naming the first
    /// key that is missing or malformed; the services after it stay absent.
    void Initialize();
    /// Makes `callback` the one that runs when the cloud is ready, in place of any earlier one.
    void WaitToCloudInit(std::function<void()> callback);
    void ProcessAppPerfChanged(bool lowPerf) { OnAppPerfChanged(lowPerf); }

    // IMainAppService
    void RunOnMainThread(std::function<void()> action) override;
    RoutineHandle StartRoutine(Routine routine) override { return Component::StartRoutine(std::move(routine)); }
    void StopRoutine(RoutineHandle& handle) override { handle.Stop(); }
    bool IsAppPaused() const override { return isAppPaused; }
    /// False without a delegate.
    bool ShouldMuteVideoAd() const override
    {
        return FullscreenAdDelegate && FullscreenAdDelegate->ShouldMuteVideoAd();
    }
    bool IsCloudReady() const override { return isCloudReady; }
    bool IsAttributionReady() const override { return isAttributionReady; }
    const std::string& SocialAppId() const override { return socialAppId; }
    /// Nothing without a delegate.
    void SetAppInputActive(bool active) override
    {
        if (FullscreenAdDelegate)
            FullscreenAdDelegate->FullscreenAdSetAppInputActive(active);
    }
    HandlerId SubscribeAppPause(const Lifetime& owner, std::function<void(bool)> listener) override;
    void UnSubscribeAppPause(HandlerId listener) override { OnAppPaused.Remove(listener); }
    HandlerId SubscribeAppQuit(const Lifetime& owner, std::function<void()> listener) override;
    void UnSubscribeAppQuit(HandlerId listener) override { OnAppQuitEvent.Remove(listener); }
    HandlerId SubscribeAppPerfChanged(const Lifetime& owner, std::function<void(bool)> listener) override;
    void UnSubscribeAppPerfChanged(HandlerId listener) override { OnAppPerfChanged.Remove(listener); }
    HandlerId SubscribeAppDateChanged(const Lifetime& owner, std::function<void()> listener) override;
    void UnSubscribeAppDateChanged(HandlerId listener) override { OnDateChanged.Remove(listener); }
    void ShouldApplyFetchedConfigs() override;

    const AppConfigs& Configs() const { return appConfigs; }
    AnalyticsManager* Analytics() const { return analyticsManager.get(); }
    IRemoteConfigsManager* RemoteConfigs() const { return remoteConfigsManager.get(); }
    OrvaneGameService* GameService() const { return orvaneGameService.get(); }
    FeedbackManager* Feedback() const { return feedbackManager.get(); }
    /// Null until the services are built.
    IAdManager* AdManager() const { return adManager.get(); }
    HostAdEvents* AdEvents() const { return adEvents.get(); }
    int AverageFPS() const { return averageFPS; }
    bool AppInLowPerformance() const { return appInLowPerformance; }
    bool IsLogAdRevenue() const { return isLogAdRevenue; }

    /// Not owned; the game sets none.
    IFullscreenAdDelegate* FullscreenAdDelegate = nullptr;

    Event<bool /*pauseStatus*/> OnAppPaused;
    Event<> OnAppQuitEvent;
    Event<bool /*lowPerformance*/> OnAppPerfChanged;
    Event<> OnDateChanged;
    Event<> OnAdSDKInitialized;
    Event<> evtCloudInited;
    Event<> ShouldRunFirstFetchRemoteConfigs;
    Event<> OnRemoteConfigsUpdated;

protected:
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

private:
    void InitializeServices();
    void OnCloudReady();
    void OnAdSDKStarted();
    void InitializeAds();
    void SetupDefaultConfigs();
    Routine FirstFetchRemoteConfigs();
    Routine OnOGSRegisterSuccess(std::string userId);
    void OnOGSRegisterFailed(OrvaneGameService::ErrorCode code, const std::string& message);
    void UpdateFrameRate();
    void CheckDate();

    static inline OrvaneApp* instance = nullptr;

    AppConfigs appConfigs;
    std::unique_ptr<AnalyticsManager> analyticsManager;
    std::unique_ptr<RemoteConfigsManager> remoteConfigsManager;
    std::unique_ptr<OrvaneGameService> orvaneGameService;
    std::unique_ptr<FeedbackManager> feedbackManager;
    std::unique_ptr<HostAdEvents> adEvents;
    std::unique_ptr<IAdManager> adManager;
    std::map<std::string, ConfigDefault> defaultRemoteConfigs;
    std::string socialAppId;
    bool autoRunFirstFetch = false;
    bool isLogAdRevenue = false;
    int interstitialAdNumber = 0;
    int rewardedAdNumber = 0;

    bool isAppPaused = false;
    bool isCloudReady = false;
    bool isAttributionReady = false;
    int currentDay = 0;

    bool enableFPSCounter = false;
    float FPSUpdateInterval = 0;
    float FPSAccumulate = 0;
    int totalFrames = 0;
    float refreshFPSTimeleft = 0;
    bool appInLowPerformance = false;
    int averageFPS = 0;
};

/// The host's helpers.
namespace OrvaneZentrelUtils {

/// The cloud start check: answers that the service is available, on the main thread, in a later frame.
void InitCloudServices(const Lifetime& owner, std::function<void(bool available)> callback);
/// The user id of the analytics service, which its crash reports carry too.
void SetCloudUserId(const std::string& userId);

/// A store receipt as the store hands it over: its payload is JSON in a text.
struct AndroidStoreReceipt {
    std::string Payload;
};
/// The payload: the purchase record, JSON in a text again.
struct AndroidPayload {
    std::string json;
};
/// The purchase record.
struct AndroidReceipt {
    std::string orderId;
};

/// The order id inside a store receipt, else `storeTransactionId`.
std::string GetIAPProductTransactionId(const std::string& receipt, const std::string& storeTransactionId);
/// The banner's height in points: 32 on a screen below 400 points high, 90 from 720 points on a screen of 6.5 inches
/// or more, else 50. The flag is not read.
int DefaultBannerHeight(bool isIPad);

} // namespace OrvaneZentrelUtils

} // namespace quorvel::Zentrel
