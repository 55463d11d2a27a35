/*
 * Declares an ad service that sits between the game's hub and an ad network: the hub's requests
 * come in through handlers bound in Init, and the network answers through the listener methods.
 * Counts, revenue sums and the ad test option live in preferences under fixed keys, so they
 * outlast a run. Init must come before any use, and the hub it is given must outlive the service
 * or its Dispose.
 */
#pragma once

#include "platform/Ads.h"
#include "services/ServiceMgr.h"

#include <memory>
#include <string>

namespace quorvel::Services {

// The numbers are read from preferences and remote config, so they must keep their meaning. They
// are compared as whole values, not as bits: 3 is a case of its own.
enum class ABTAdsType { None = 0, Inter_Cold_Start = 1, Inter_Soft_Launch = 2, Inter_Both_SoftLauch_ColdStart = 3 };

/// The unit ids and bidding slots the service loads with; configuration, never code.
struct MediationAdServiceSettings {
    std::string bannerAdId = "house-banner";
    std::string interstitialAdId = "house-interstitial";
    std::string rewardedAdId = "house-rewarded";
    // The service tells this unit and the soft launch one from other interstitials by id alone, so
    // the ids must differ.
    std::string coldStartAdId = "house-cold-start";
    std::string softLaunchAdId = "house-soft-launch";
    std::string adBreakAdId = "house-ad-break";
    std::string bannerSlotId = "bid-banner";
    // Used for the bid before the first interstitial request only.
    std::string interstitialVideoSlotId = "bid-interstitial";
    std::string headerBiddingAppId = "house-bidder";
};

/// An ad service that binds the ad slots of the hub straight to the ad network, with its own day counts and revenue
/// in preferences. It can stand in for the bridge's binding of the same slots; the game builds the bridge's.
class MediationAdService : public IService, public AdNetworkListener, public Lifetime {
public:
    // Renaming a key's text abandons the value stored under it; a new date key would reset the
    // day's counts.
    static constexpr const char* KEY_LAST_OPEN_DATE = "KEY_LAST_OPEN_DATE";
    static constexpr const char* KEY_SHOW_BANNER_NUMBER_TODAY = "KEY_SHOW_BANNER_NUMBER_TODAY";
    static constexpr const char* KEY_SHOW_INTERSTITIAL_NUMBER_TODAY = "KEY_SHOW_INTERSTITIAL_NUMBER_TODAY";
    /// The stored name is not the field's; earlier saves keep the count under it.
    static constexpr const char* KEY_SHOW_REWARDED_NUMBER_TODAY =
        "KEY_SHKEY_SHOW_REWARDED_NUMBER_TODAYOW_BANNER_NUMBER_TODAY";
    static constexpr const char* KEY_SHOW_APP_OPEN_ADS_NUMBER_TODAY = "KEY_SHOW_APP_OPEN_ADS_NUMBER_TODAY";
    // The sums under these four keys are not reset with the day.
    static constexpr const char* KEY_BANNER_CUM_VALUE_USD = "KEY_BANNER_CUM_VALUE_USD";
    static constexpr const char* KEY_AD_INTERSTITIAL_CUM_VALUE_USD = "KEY_AD_INTERSTITIAL_CUM_VALUE_USD";
    static constexpr const char* KEY_REWARDED_AD_CUM_VALUE_USD = "KEY_REWARDED_AD_CUM_VALUE_USD";
    static constexpr const char* KEY_AD_CUM_SUM_VALUE_USD = "KEY_AD_CUM_SUM_VALUE_USD";

    // The network must not be null, since even the destructor calls it.
    explicit MediationAdService(std::shared_ptr<AdNetwork> network, MediationAdServiceSettings settings = {});
    ~MediationAdService() override;

    IService* Init(const SettingDef& def, ServiceEvents& serviceE) override;
    void Dispose() override;

    int BannerNumber() const { return _adBannerNumber; }
    int InterstitialNumber() const { return _adInterstitialNumber; }
    // Counts rewards earned, not ads opened: one left early adds nothing.
    int RewardedNumber() const { return _rewardedAdNumber; }

    // AdNetworkListener
    void OnNetworkStarted() override;
    void OnAdLoaded(AdFormat format, const AdInfo& info) override;
    void OnAdLoadFailed(AdFormat format, const std::string& unitId, const std::string& error) override;
    void OnAdDisplayed(AdFormat format, const AdInfo& info) override;
    void OnAdDisplayFailed(AdFormat format, const AdInfo& info, const std::string& error) override;
    void OnAdHidden(AdFormat format, const AdInfo& info) override;
    void OnAdClicked(AdFormat format, const AdInfo& info) override;
    void OnRewardEarned(const AdInfo& info, const std::string& label, int amount) override;
    void OnRevenuePaid(AdFormat format, const AdInfo& info) override;

private:
    void CheckToUpdateNewDateData();
    void LoadABTAds();
    void BindHub();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();
    void ShowInterstitial();
    void ShowColdStart();
    void ShowSoftLaunch();
    void ShowAdBreak();
    void ShowRewarded(const std::string& placement);
    // Answers false before the network has started, without asking it.
    bool IsReady(const std::string& unitId) const { return started && network->IsReady(unitId); }
    void Count(int& count, const char* countKey, float& revenue, const char* revenueKey, const AdInfo& info);
    bool CanTrack() const;
    void TrackRequestFailed(const std::string& unitId, const std::string& format, const std::string& error);
    void TrackClick(const AdInfo& info, const std::string& format, int number, const std::string& placement);

    std::shared_ptr<AdNetwork> network;
    MediationAdServiceSettings ids;
    std::string _adPlatform = "max";
    int _adBannerNumber = 0;
    int _adInterstitialNumber = 0;
    int _rewardedAdNumber = 0;
    float _adBannerCumValueUsd = 0;
    float _adInterstitialCumValueUsd = 0;
    float _rewardedAdCumValueUsd = 0;
    float _adCumSumValueUSD = 0;
    bool started = false;
    // Each waiting flag holds one request at most, so repeats before the start become a single
    // one.
    bool waitToRequestBanner = false;
    bool waitToRequestInterstitial = false;
    bool waitToRequestRewardedAds = false;
    bool turnOnAdaptiveBanner = false;
    ABTAdsType abTestAdsOption = ABTAdsType::None;
    // Kept so that a retry reports the same placement as the first attempt.
    std::string currentRewardedAdsPlacement;
    /// Display failures of the rewarded ad now asked for; it is shown once more, then loaded afresh.
    int rewardedDisplayFailures = 0;
    bool IsFirstLoadInterAmazon = true;
    // Up from a cold start request until the ad shows, loads or times out.
    bool isWaitToShowAdsColStart = false;
    bool isLoadedBanner = false;
    // Outlasts a reload, so a new banner does not undo a hide.
    bool isHidingBanner = false;
    // Lets Dispose run twice while unbinding the hub once.
    bool bound = false;
};

} // namespace quorvel::Services
