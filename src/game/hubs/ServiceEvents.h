#pragma once

#include "engine/core/Event.h"
#include "engine/data/OrderedMap.h"
#include "game/hubs/GameTypes.h"
#include "game/hubs/RemoteConfig.h"
#include "game/hubs/TrackingParameter.h"

#include <string>
#include <vector>

namespace quorvel {

struct ShopItemData;

/// What one shown ad earned.
struct AdRevenue {
    double Revenue = 0;
    std::string NetworkName;
    std::string AdUnitId;
    std::string Placement;
};

/// The game's only door to analytics, remote configuration, ads and the store. Whoever provides a service binds its
/// fields; while nobody does, events go unheard and queries give their default.
struct ServiceEvents {
    using Text = const std::string&;

    ServiceEvents();
    ~ServiceEvents();

    // Analytics
    Event<Text /*name*/, const std::vector<TrackingParameter>&> TrackEvent;
    Event<Text /*name*/> TrackEventNoParam;
    Event<Text /*name*/, Text /*value*/> SetUserProperty;
    Event<Text /*productId*/, float /*revenue*/, Text /*currency*/, Text /*transactionId*/> OnLogRevenueAttribution;
    Event<const AdRevenue&> OnTrackAdRevenueAttribution;
    Event<int /*highestLevel*/> PostScoreGlobal;
    Event<bool /*on*/> EnableSound;

    // Remote configuration. Read values through RemoteValue, which knows their defaults.
    Event<> OnRemoteConfigFetched;
    Query<IConfigValue, Text /*key*/> FBGetRemoteConfigData;
    Event<const OrderedMap<std::string, IConfigValue>&> FBAddDictionaryToDefault;

    // The store
    Query<std::vector<ShopItemData>> GetPackages;
    Query<SpendingType> GetCurrentUserSpendingType;
    Event<> OnOpenIABInitialized;
    Event<Text /*productId*/> PurchasePackage;
    Event<> StartPurchaseItem;
    Event<Text /*productId*/> OnPurchaseSucceeded;
    Event<> OnPurchaseCompleted;
    Event<Text /*reason*/> OnPurchaseFailed;
    Event<> RequestRestorePurchase;
    Event<Text /*productId*/> OnRestoreIAPSucceeded;
    Event<> OnRestoreIABFailed;
    Event<> OnRemovedAdsOldSku;
    Event<> OnReceiveNewOffer;
    Event<> ShowLoading;
    Event<> HideLoading;

    // Ads of any kind
    Event<> MediationSDKInited;
    Event<Text /*unit*/, Text /*network*/, Text /*format*/> OnAdsLeftApplication;
    Event<Text /*unit*/, Text /*error*/, Text /*format*/> OnAdsFailedToLoad;

    // The banner
    Event<> RequestBanner;
    Event<> ShowBanner;
    Event<> HideBanner;
    Event<> StopShowBanner;
    Event<Text /*network*/> OnBannerLoaded;
    Event<> OnBannerFailedToLoad;
    Event<Text /*network*/> OnBannerOpened;
    Event<Text /*network*/> OnBannerClosed;
    Event<Text /*network*/> OnBannerLeftApplication;

    // Interstitials
    Event<> RequestInterstitial;
    Query<bool> IsInterstitialReady;
    Event<> ShowInterstitial;
    Query<bool> IsSoftLaunchReady;
    Event<> ShowAdsSoftLaunch;
    Event<> ShowAdsColdStart;
    Event<> TimeOutAdsColdStart;
    Query<bool> IsAdsBreakReady;
    Event<> ShowAdsBreak;
    Event<> OnTriggerAdsBreak;
    Event<> OnInterstitialFailedToLoad;
    Event<> OnInterstitialFailedToDisplay;
    Event<Text /*network*/> OnInterstitialOpened;
    Event<Text /*network*/> OnInterstitialClosed;
    Event<Text /*network*/> OnInterstitialLeftApplication;

    // Rewarded ads
    Event<> RequestRewardedVideo;
    Query<bool> IsRewardedAdsReady;
    Query<bool> IsOverWaitTimeToShowRewardedAds;
    Event<Text /*placement*/> ShowRewardedVideo;
    Event<Text /*network*/> OnRewardVideoLoaded;
    Event<> OnRewardVideoFailedToLoad;
    Event<Text /*network*/> OnRewardVideoOpened;
    Event<Text /*network*/, Text /*rewardType*/, double /*amount*/> OnRewardVideoRewarded;
    Event<Text /*network*/> OnRewardVideoClosed;
    Event<Text /*network*/> OnRewardVideoLeftApplication;

    // Support
    Event<> OpenLiveChat;
};

/// The run's one hub.
ServiceEvents& ServiceE();

} // namespace quorvel
