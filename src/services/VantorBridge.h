#pragma once

#include "game/hubs/RemoteConfig.h"
#include "game/hubs/TrackingParameter.h"
#include "game/ports/ServicesPort.h"
#include "services/sdk/OrvaneApp.h"
#include "utils/singletons/Singleton.h"

#include <string>
#include <vector>

namespace quorvel {

/// The game's side of the SDK host: makes the host, gives it the game's remote-configuration defaults, and binds the
/// analytics and remote-configuration fields of the service hub to it.
class VantorBridge : public Singleton<VantorBridge>, public ServicesPort {
public:
    // The names under which the analytics keep their ad counts and the last open; the ad service keeps its own under
    // the older names, which the first start with this bridge copies once.
    static constexpr const char* KEY_LAST_OPEN_DATE = "LAST_OPEN_DATE";
    static constexpr const char* KEY_BANNER_AD_CUM_VALUE_USD = "BANNER_AD_CUM_VALUE_USD";
    static constexpr const char* KEY_INTERSTITIAL_AD_CUM_VALUE_USD = "INTERSTITIAL_AD_CUM_VALUE_USD";
    static constexpr const char* KEY_REWARDED_AD_CUM_VALUE_USD = "REWARDED_AD_CUM_VALUE_USD";
    static constexpr const char* KEY_AD_CUM_SUM_VALUE_USD = "AD_CUM_SUM_VALUE_USD";
    static constexpr const char* KEY_SHOW_BANNER_NUMBER_TODAY = "SHOW_BANNER_NUMBER_TODAY";
    static constexpr const char* KEY_SHOW_INTERSTITIAL_NUMBER_TODAY = "SHOW_INTERSTITIAL_NUMBER_TODAY";
    static constexpr const char* KEY_SHOW_REWARDED_NUMBER_TODAY = "SHOW_REWARDED_NUMBER_TODAY";

    const std::string KEY_LAST_OPEN_DATE_OLD = "KEY_LAST_OPEN_DATE";
    const std::string KEY_BANNER_CUM_VALUE_USD_OLD = "KEY_BANNER_CUM_VALUE_USD";
    const std::string KEY_AD_INTERSTITIAL_CUM_VALUE_USD_OLD = "KEY_AD_INTERSTITIAL_CUM_VALUE_USD";
    const std::string KEY_REWARDED_AD_CUM_VALUE_USD_OLD = "KEY_REWARDED_AD_CUM_VALUE_USD";
    const std::string KEY_AD_CUM_SUM_VALUE_USD_OLD = "KEY_AD_CUM_SUM_VALUE_USD";
    const std::string KEY_SHOW_BANNER_NUMBER_TODAY_OLD = "KEY_SHOW_BANNER_NUMBER_TODAY";
    const std::string KEY_SHOW_INTERSTITIAL_NUMBER_TODAY_OLD = "KEY_SHOW_INTERSTITIAL_NUMBER_TODAY";
    const std::string KEY_SHOW_REWARDED_NUMBER_TODAY_OLD = "KEY_SHOW_REWARDED_NUMBER_TODAY";

    bool IsFirstFetchCompleted() const override;
    /// Remote values have really been fetched in this run: never through the defaults alone.
    bool FetchingIsCompleted() const override { return fetchingIsCompleted; }
    bool IsReadyCloud() const override;

    Ref<Zentrel::OrvaneApp> Host() const { return orvaneApp; }

    void TrackEventNoParam(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const std::vector<TrackingParameter>& trackParam);
    void SetUserProperty(const std::string& name, const std::string& value);
    IConfigValue GetRemoteConfigData(const std::string& key) const;
    void LogBussinessEvent(const std::string& productName, const std::string& productId, double localPrice,
                           const std::string& currency, const std::string& storeReceipt,
                           const std::string& storeTransactionId, const std::string& screenName,
                           const std::string& promoCode) override;
    void LogRevenue(double value, const std::string& currency, const std::string& transactionId,
                    const std::string& productId) override;
    /// Copies the first-open date and the ad counts from their older keys to the ones the analytics read. The old keys
    /// stay. Run by the bridge when the analytics have never recorded a first open, before they start.
    void ConvertDataToVantorFirstTime();

protected:
    void OnRegistered() override;
    void OnDestroyed() override;

private:
    void SetupOrvaneApp();
    void ConvertUserProperties();
    void ConvertDataBIEvents();
    void SetupDefaultRemoteConfig();
    void AddListener();
    void RemoveListener();
    void HandleRemoteConfigUpdated();
    // The ad slots of the hub, over the host's ad manager.
    void AddListenerAds();
    void RemoveListenerAds();
    void HandleAdSDKInitialized();
    void ShowAdsColdStart();
    void RequestAdsAfterUse();

    Ref<Zentrel::OrvaneApp> orvaneApp;
    bool fetchingIsCompleted = false;
    bool bannerLoaded = false;
    bool bannerHidden = false;
    bool waitingForColdStart = false;
    bool adSDKStarted = false;
};

} // namespace quorvel
