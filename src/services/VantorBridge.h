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

protected:
    void OnRegistered() override;
    void OnDestroyed() override;

private:
    void SetupOrvaneApp();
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
