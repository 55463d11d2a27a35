#pragma once

#include "engine/core/DateTime.h"
#include "engine/motion/Routine.h"
#include "engine/scene/Component.h"
#include "game/ports/AdsPort.h"
#include "game/profile/ShopItemData.h"

#include <string>
#include <vector>

namespace quorvel {

/// Arm of the test of cold-start and soft-launch interstitials.
enum class ABTAdsType { None = 0, Inter_Cold_Start = 1, Inter_Soft_Launch = 2, Inter_Both_SoftLauch_ColdStart = 3 };

/// The game's ads policy: when a banner or an interstitial may show, when ads load, the rewarded requests, the ad
/// removal, the ad break and the cold-start and soft-launch interstitials. It reaches the ads only through the hub.
class AdsMgr : public Component, public AdsPort {
public:
    static constexpr const char* RemoveAdsKey = "RemoveAdsByPurchased";

    // AdsPort, for the level's end.
    bool IsCanShowInterstitialGO() const override;
    bool IsShowingAdsBreak() const override;

    bool IsRemoveAds() const { return isRemoveAds; }
    bool IsWatchingAds = false;

    /// Waits behind the loading screen for an interstitial and shows it, asking at once and then once a second, 15
    /// times in all. When none comes, the screen goes and, with a callback, the callback runs and the next level
    /// starts. No flow of the game waits so; the level's end asks for an interstitial that is ready.
    Routine IELoadingTimeout(Action callback);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnDestroyed() override;

private:
    void AddListener();
    void RemoveListener();
    void InitAdsAfterMediationInited();
    void HandleMediationInited();
    void HandleFetchedRemoteConfigDone();
    void HandleFetchedSoftLaunchColdStartDone();
    void HandleFetchedRemoteConfigAdsBreakDone();
    void ReadCachedValues();

    bool IsCanShowAds() const;
    bool IsAdOnScreen() const;
    int HighestLevel() const;
    void RequestBannerIfAllowed();
    void ShowBannerIfAllowed();

    void ShowInterstitialAds(Action callback);
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnInterstitialFailedToLoad();
    void OnInterstitialFailedToDisplay();
    void ShowRewardedVideoAds(const std::string& placement);
    bool IsOverTimeWaitToShowRewardedAds() const;
    void OnRewardedVideoFailedToLoad();
    void OnRewardedVideoClosed();
    void PauseWhenOpenAd();
    void UnpauseWhenClose();

    void RemoveAdsByPurchase();
    bool RemovesAds(const std::string& sku) const;
    void OnRestorePurchasedSuccess(const std::string& sku);
    void OnPurchaseSucceedRemoveAds(const std::string& sku);
    void StartPurchaseItem();
    void HandleRemoveAdsOldSku();

    // The ad break
    void ShowAdsBreak();
    void StopAdsBreak();
    void OnAdsBreakNoticeDone();
    void OnAdsBreakOverlayDone();

    // Cold start and soft launch
    void CheckShowColdStart();
    bool IsCanShowColdStart() const;
    bool IsShowSoftLaunchAds(double seconds) const;
    void ShowLoadingAdsPanel(bool isColdStart);
    void EndLoadingAdsPanel();
    Routine ShowAdsSoftLaunch();

    int interstitialRequestFailedCounter = 0;
    int rewardedVideoRequestFailedCounter = 0;
    float waitTimeShowInterstitial = 0;
    float waitTimeShowRewardedAds = 0;
    float loadInterstitialTimer = 0;
    float loadRewardedVideoTimer = 0;
    bool isRemoveAds = false;
    std::vector<ShopItemData> packages;
    bool isUnpauseFromIAPSuccess = false;
    float timeWaitBetween2Interstitial = 60;
    Action interstitialCloseCallback;
    bool isTriggeringAds = false;
    bool isOpeningAdsBreakNotification = false;
    bool _mediationInited = false;
    bool _remoteConfigFetched = false;
    bool _waitingForCheckColdStart = false;
    DateTime timeShowInterstitialPauseGame;
    bool pausedAt = false;

    ABTAdsType abtAdsType = ABTAdsType::None;
    int minGameToShowSoftLaunchAds = 0;
    int capAdsSoftLaunchPerDay = 0;
    int capAdsColdStartPerDay = 0;
    int timeWaitToShowSoftLaunchAds = 180;
    bool isLoadingShowAds = false;
    float countTimeLoadingSoftLaunchAds = 0;
    float timeLoadingAds = 1;
    float timeoutLoadingColdStart = 7;
    bool isLoadingColdStart = false;
    bool isShowingSoftLaunch = false;
    RoutineHandle showAdsSoftLaunchCoroutine;
    bool isAdsBreak = false;
    int showTimes = 1;
    int adsBreakRewardVaue = 0;
};

} // namespace quorvel
