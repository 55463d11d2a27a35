/*
 * Runs the full-screen ads and the one banner on top of an AdNetwork, which answers through the On
 * methods. Each full-screen unit is a shared VideoAdInfo filed under its id in allVideoAds: a
 * request starts the CreateVideoAd routine, the network's answers move AdState on, and a show
 * keeps app input off until the unit's closing callback runs. Loads and banner creation wait for
 * isInitialized, set when the network has started. The banner lives by flags of its own (pending,
 * created, loaded, rebuild asked, destroyed) and is made anew when its settings change.
 */
#include "services/ads/MediationAdManager.h"

#include "engine/canvas/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/sdk/OrvaneApp.h"
#include "services/support/NativeHelper.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorvel::Zentrel {
namespace {

// The placement given to the network with the banner view; the listener's banner reports carry
// bannerAdPlacement instead.
constexpr const char* BannerAll = "banner_all";

// An empty placement becomes the word null, the value bannerAdPlacement also starts with; "shop"
// passes unchanged.
std::string OrNull(const std::string& placement)
{
    return placement.empty() ? "null" : placement;
}

// Narrows the revenue for reports that take a float; OnRevenuePaid passes the full double.
float Estimate(const AdInfo& info)
{
    return static_cast<float>(info.revenue);
}

} // namespace

MediationAdManager::MediationAdManager(MediationAdSettings settings, std::function<void()> onSDKInitialized,
                                       IMainAppService& appService, std::shared_ptr<AdNetwork> network)
    : showMediationDebugger(settings.showMediationDebugger),
      bannerAdId(settings.bannerAdId),
      headerBiddingAppId(settings.headerBiddingAppId),
      isHeaderBiddingTestMode(settings.isHeaderBiddingTestMode),
      appService(appService),
      network(std::move(network)),
      onSDKInitialized(std::move(onSDKInitialized)),
      bannerAdPlacement("null"),
      isUsingAdaptiveBanner(settings.usingAdaptiveBanner),
      isPaddingBannerAd(settings.enablePaddingBanner)
{
    // The named units are kept beside the map, so they stay reachable even while
    // ApplyPendingInterstitialId moves one to another key.
    interstitial = AddUnit(settings.interstitialAdId, false);
    softLaunch = AddUnit(settings.softlaunchAdId, false);
    coldStart = AddUnit(settings.coldstartAdId, false);
    adBreak = AddUnit(settings.adBreakId, false);
    rewarded = AddUnit(settings.rewardedAdId, true);
    this->network->SetSdkKey(settings.sdkKey);
    // The user code is the one the loading screen shows the player for support: no secret.
    if (settings.isSetUserJourney && !settings.userJourneyId.empty()) {
        Log::Error(">>>UserID: " + settings.userJourneyId + "<<<");
        this->network->SetUserId(settings.userJourneyId);
    }
    // Comes last: the network receives this object as its listener here, so the units, key and
    // user id have to be in place.
    this->network->Start(*this);
}

MediationAdManager::~MediationAdManager()
{
    // The network is shared and may outlive this object, to which it was given a reference at
    // Start.
    network->Stop();
}

void MediationAdManager::CleanUp()
{
    // The network stays started and may still report its start; every other report is dropped from now on.
    isCleanedUp = true;
}

void MediationAdManager::ShowMediationDebugger()
{
    // Ignored before the network has started; OnNetworkStarted opens the debugger itself when the
    // settings ask for it.
    if (isInitialized)
        network->ShowMediationDebugger();
}

// An id that is filed already yields the existing unit, whose IsRewarded stays as first set. If
// the interstitial and the ad break share an id, both names point to one unit with one state.
std::shared_ptr<VideoAdInfo> MediationAdManager::AddUnit(const std::string& id, bool isRewarded)
{
    auto [entry, added] = allVideoAds.try_emplace(id);
    if (added)
        entry->second = std::make_shared<VideoAdInfo>(VideoAdInfo{.AdUnitId = id, .IsRewarded = isRewarded});
    else
        Log::Warning("[MediationAdManager] Two ad units share the id " + id);
    return entry->second;
}

// Gives null for an unknown id. The map keeps ownership, so the pointer should not be held across
// a wait in a routine.
VideoAdInfo* MediationAdManager::Find(const std::string& id) const
{
    const auto unit = allVideoAds.find(id);
    return unit == allVideoAds.end() ? nullptr : unit->second.get();
}

const VideoAdInfo* MediationAdManager::Unit(const std::string& adUnitId) const
{
    return Find(adUnitId);
}

// The recorded state tells only that a load succeeded; the network is asked as well whether it can
// still show the ad.
bool MediationAdManager::IsReady(const VideoAdInfo& unit) const
{
    return unit.AdState == FullscreenAdState::Loaded && network->IsReady(unit.AdUnitId);
}

void MediationAdManager::OnNetworkStarted()
{
    Log::Info("[MediationAdManager] The ad network has started");
    network->SetDataProcessingOptions({});
    InitHeaderBiddingSdk();
    // Releases the routines waiting in CreateVideoAd and CreateBanner, so the data options and the
    // bidder are set up first.
    isInitialized = true;
    if (onSDKInitialized)
        onSDKInitialized();
    if (showMediationDebugger)
        network->ShowMediationDebugger();
}

void MediationAdManager::InitHeaderBiddingSdk()
{
    network->StartBidder(headerBiddingAppId, isHeaderBiddingTestMode);
}

// Loading ----------------------------------------------------------------------------------------------------------

void MediationAdManager::RequestInterstitial(const std::string& adUnitId, bool autoRetry)
{
    RequestUnit(adUnitId, autoRetry, false);
}

void MediationAdManager::RequestRewardedAd(const std::string& adUnitId, bool autoRetry)
{
    RequestUnit(adUnitId, autoRetry, true);
}

// Starts a load unless one is under way or an ad is in hand. An unknown id becomes a new unit; the
// units in state Null, LoadFailed or Used go on to load.
void MediationAdManager::RequestUnit(const std::string& adUnitId, bool autoRetry, bool isRewarded)
{
    VideoAdInfo* unit = Find(adUnitId);
    if (!unit)
        unit = AddUnit(adUnitId, isRewarded).get();
    // Taken over even when the call returns early below, so a second request can switch retrying
    // on or off for a load under way.
    unit->AutoRetry = autoRetry;
    if (unit->AdState == FullscreenAdState::Loaded) {
        Log::Info("[MediationAdManager] The ad " + adUnitId + " is loaded already");
        return;
    }
    if (unit->AdState == FullscreenAdState::Loading) {
        Log::Info("[MediationAdManager] The ad " + adUnitId + " is loading");
        return;
    }
    if (unit->RequestAdCoroutine)
        return;
    unit->RequestAdCoroutine = appService.StartRoutine(CreateVideoAd(adUnitId, 0));
}

// The id is a copy held by the routine, since the caller's string may be gone after the first
// wait.
Routine MediationAdManager::CreateVideoAd(std::string adUnitId, float delay)
{
    // Set before the waits, so a unit pausing for a retry counts as loading: RequestUnit turns
    // further requests away and WaitFor keeps waiting.
    if (VideoAdInfo* unit = Find(adUnitId))
        unit->AdState = FullscreenAdState::Loading;
    co_await WaitUntil{[this] { return isInitialized; }};
    if (delay > 0)
        co_await WaitRealSeconds{delay};
    // Looked up afresh, because the unit may have been given another id during the waits; then
    // there is nothing left to load under this one.
    VideoAdInfo* unit = Find(adUnitId);
    if (!unit)
        co_return;
    const bool isRewarded = unit->IsRewarded;
    if (listener) {
        if (isRewarded)
            listener->OnRewardedAdStartLoading(adUnitId);
        else
            listener->OnInterstitialAdStartLoading(adUnitId);
    }
    // Read after the waits, so it reflects the wish at load time. It is stored below for
    // AskToReloadMutedInterstitialAd to compare.
    const bool muted = appService.ShouldMuteVideoAd();
    if (!testDevices.empty())
        network->SetTestDevices(testDevices);
    network->SetMuted(muted);
    // One flag for each kind, not each unit: the first load of a kind asks for a bid, later ones
    // go straight to the network. After the interstitial's first load, the soft launch unit loads
    // without a bid. The reference makes the reset below reach the member.
    bool& firstLoad = isRewarded ? isFirstLoadVideoInterstitialAd : isFirstLoadInterstitialAd;
    if (firstLoad) {
        firstLoad = false;
        LoadAfterBid(adUnitId, isRewarded);
    } else {
        network->Load(isRewarded ? AdFormat::Rewarded : AdFormat::Interstitial, adUnitId);
    }
    unit->LoadedAdWithMutedSound = muted;
    // An empty handle tells RequestUnit and ApplyPendingInterstitialId that no routine holds this
    // unit any more.
    unit->RequestAdCoroutine = {};
}

void MediationAdManager::LoadAfterBid(std::string adUnitId, bool isRewarded)
{
    const AdFormat format = isRewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    const std::string& slot = isRewarded ? HeaderBiddingRewardedVideoSlotId : HeaderBiddingInterstitialSlotId;
    // The bid's answer, good or bad, goes with the load; the network weighs it.
    network->RequestBid(
        format, slot, [this, alive = Ref<const Lifetime>(*this), format, adUnitId](bool ok, const std::string& answer) {
            // The answer can arrive after this object is gone; the handle is tested before any
            // member is used.
            if (!alive)
                return;
            // Set ahead of the load, which is to carry it. The key tells a bid from an error text.
            network->SetLocalExtraParameter(adUnitId, ok ? "bid_response" : "bid_error", answer);
            network->Load(format, adUnitId);
        });
}

void MediationAdManager::OnAdLoaded(AdFormat format, const AdInfo& info)
{
    if (isCleanedUp)
        return;
    // The banner has no VideoAdInfo, so it is handled apart from the full-screen units and returns
    // early.
    if (format == AdFormat::Banner) {
        bannerAdLoaded = true;
        requestBannerCoroutine.Stop();
        // Cleared before RebuildBannerIfAsked, whose RequestBanner would refuse while a request is
        // pending.
        bannerRequestPending = false;
        if (listener)
            listener->OnBannerAdRefresh(bannerAdPlacement, info.unitId, info.networkName, Estimate(info));
        // The settings changed while this banner was loading, so it is replaced instead of shown.
        if (RebuildBannerIfAsked())
            return;
        // Hiding takes effect at once; showing goes through a short delay that checks the wish
        // again.
        if (IsBannerHidden())
            network->SetBannerVisible(false);
        else
            appService.StartRoutine(LazyResumeBanner());
        return;
    }
    if (listener) {
        if (format == AdFormat::Rewarded)
            listener->OnRewardedAdLoaded(info.unitId, info.networkName);
        else
            listener->OnInterstitialAdLoaded(info.unitId, info.networkName);
    }
    if (VideoAdInfo* unit = Find(info.unitId)) {
        // A success ends the series of failures, so the next failure starts again from the
        // shortest pause.
        unit->RetryAttempt = 0;
        unit->AdState = FullscreenAdState::Loaded;
    }
}

void MediationAdManager::OnAdLoadFailed(AdFormat format, const std::string& unitId, const std::string& error)
{
    if (isCleanedUp)
        return;
    if (format == AdFormat::Banner) {
        bannerAdLoaded = false;
        bannerRequestPending = false;
        if (listener)
            listener->OnBannerAdFailedToLoad(unitId, error);
        RebuildBannerIfAsked();
        return;
    }
    if (listener) {
        if (format == AdFormat::Rewarded)
            listener->OnRewardedAdFailedToLoad(unitId, error);
        else
            listener->OnInterstitialAdFailedToLoad(unitId, error);
    }
    VideoAdInfo* unit = Find(unitId);
    if (!unit)
        return;
    // Has to precede the id change below, since a unit in state Loading counts as busy there.
    unit->AdState = FullscreenAdState::LoadFailed;
    if (unit == interstitial.get())
        ApplyPendingInterstitialId();
    if (unit->AutoRetry) {
        ++unit->RetryAttempt;
        // The pause doubles with each failure in a row and stops growing at the sixth: 2 seconds
        // after the first, 4 after the second, 8 after the third, 64 from the sixth on.
        const float delay = std::pow(2.0F, static_cast<float>(std::min(6, unit->RetryAttempt)));
        unit->RequestAdCoroutine = appService.StartRoutine(CreateVideoAd(unitId, delay));
    }
}

// Replaces an ad in hand that was loaded with sound; other states, muted ads and unknown ids are
// left alone. The routine puts the unit back to Loading, so the old ad no longer counts as ready,
// and reads the mute wish anew.
void MediationAdManager::AskToReloadMutedInterstitialAd(const std::string& adUnitId)
{
    VideoAdInfo* unit = Find(adUnitId);
    if (!unit || unit->AdState != FullscreenAdState::Loaded || unit->LoadedAdWithMutedSound)
        return;
    Log::Info("[MediationAdManager] Reloading the ad " + adUnitId + ", which was loaded with sound");
    unit->RequestAdCoroutine = appService.StartRoutine(CreateVideoAd(adUnitId, 0));
}

// An unknown id has neither failed nor loaded, so this check and the next both answer false for
// it.
bool MediationAdManager::CheckInterstitialAdFailedToLoad(const std::string& adUnitId) const
{
    const VideoAdInfo* unit = Find(adUnitId);
    return unit && unit->AdState == FullscreenAdState::LoadFailed;
}

bool MediationAdManager::CheckInterstitialAdLoaded(const std::string& adUnitId) const
{
    const VideoAdInfo* unit = Find(adUnitId);
    return unit && unit->AdState == FullscreenAdState::Loaded;
}

bool MediationAdManager::IsRewardedAdLoaded(const std::string& adUnitId) const
{
    // Rewarded units share the same map and states, so the interstitial check serves them too.
    return CheckInterstitialAdLoaded(adUnitId);
}

void MediationAdManager::RefreshInterstitialConfigs(const std::string& id)
{
    // Asking for the id in use also cancels a waiting change: with A in use and B waiting, a call
    // with A keeps A.
    if (id.empty() || id == interstitial->AdUnitId) {
        pendingInterstitialId.clear();
        return;
    }
    pendingInterstitialId = id;
    ApplyPendingInterstitialId();
}

// Called when a new id arrives, after a failed load and after a show, the moments at which the
// unit may have become free.
void MediationAdManager::ApplyPendingInterstitialId()
{
    // A unit that loads, holds a loaded ad or shows keeps its id until that is over: the network answers, and shows,
    // under the old one.
    const bool busy = interstitial->AdState == FullscreenAdState::Loading ||
                      interstitial->AdState == FullscreenAdState::Loaded || interstitial->RequestAdCoroutine ||
                      interstitial->OnAdClosed;
    // An id filed for another unit is refused too, because storing this unit under it would push
    // the other out of the map.
    if (pendingInterstitialId.empty() || busy || allVideoAds.contains(pendingInterstitialId))
        return;
    // The key and AdUnitId must agree, so the old key is erased while the id is still known. The
    // interstitial member keeps the unit alive meanwhile.
    allVideoAds.erase(interstitial->AdUnitId);
    interstitial->AdUnitId = std::exchange(pendingInterstitialId, {});
    // The new id has no ad yet, whatever became of the old one.
    interstitial->AdState = FullscreenAdState::Null;
    allVideoAds[interstitial->AdUnitId] = interstitial;
}

// Waiting ----------------------------------------------------------------------------------------------------------

Routine MediationAdManager::WaitForInterstitialAdLoadedAndCallback(AdPollCallback cb, float timeout)
{
    return WaitFor(interstitial->AdUnitId, std::move(cb), timeout);
}

Routine MediationAdManager::WaitForInterstitialAdLoadedAndCallback(std::string adUnitId, AdPollCallback cb,
                                                                   float timeout)
{
    return WaitFor(std::move(adUnitId), std::move(cb), timeout);
}

Routine MediationAdManager::WaitForRewardedAdLoadedAndCallback(std::string adUnitId, AdPollCallback cb, float timeout)
{
    return WaitFor(std::move(adUnitId), std::move(cb), timeout);
}

// Looks at the unit's state again and again until it has loaded or failed or the time is up, then
// answers cb once. Needs an earlier request: a unit known but never requested stays in state Null
// and runs into the timeout, if there is one.
Routine MediationAdManager::WaitFor(std::string adUnitId, AdPollCallback cb, float timeout)
{
    if (!Find(adUnitId)) {
        if (cb)
            cb(false, PollFullscreenAdErrorCode::NotRequested);
        co_return;
    }
    float elapsed = 0;
    // The first pass adds no time, so a settled unit is answered without a wait. With a timeout of
    // 0.05 and frames of 0.02 seconds, the state is checked at 0, 0.02 and 0.04, and the loop ends
    // at 0.06.
    for (bool first = true;; first = false) {
        if (!first && timeout > 0) {
            elapsed += Time::Delta();
            if (elapsed >= timeout)
                break;
        }
        const VideoAdInfo* unit = Find(adUnitId);
        if (!unit || unit->AdState == FullscreenAdState::Loaded || unit->AdState == FullscreenAdState::LoadFailed)
            break;
        // Hands control back between looks; the state could not change if the loop held the
        // thread.
        co_await WaitSeconds{0};
    }
    // Read again after the loop, so an ad that loaded just as the time ran out still counts as a
    // success. A unit whose id was replaced during the wait ends as a timeout.
    const VideoAdInfo* unit = Find(adUnitId);
    const FullscreenAdState state = unit ? unit->AdState : FullscreenAdState::Null;
    if (!cb)
        co_return;
    if (state == FullscreenAdState::Loaded)
        cb(true, PollFullscreenAdErrorCode::Success);
    else if (state == FullscreenAdState::LoadFailed)
        cb(false, PollFullscreenAdErrorCode::Failed);
    else
        cb(false, PollFullscreenAdErrorCode::Timeout);
}

// Showing ----------------------------------------------------------------------------------------------------------

void MediationAdManager::ShowInterstitial(const std::string& placement, AdShownCallback cb, bool autoPreLoad)
{
    ShowUnit(*interstitial, interstitialPlacementId, placement, std::move(cb), autoPreLoad);
}

void MediationAdManager::ShowAdBreak(const std::string& placement, AdShownCallback cb, bool autoPreLoad)
{
    ShowUnit(*adBreak, adBreakPlacementId, placement, std::move(cb), autoPreLoad);
}

void MediationAdManager::ShowAdSoftLaunch(const std::string& placement, AdShownCallback cb, bool autoPreLoad)
{
    ShowUnit(*softLaunch, softLaunchPlacementId, placement, std::move(cb), autoPreLoad);
}

void MediationAdManager::ShowAdColdStart(const std::string& placement, AdShownCallback cb, bool autoPreLoad)
{
    ShowUnit(*coldStart, coldStartPlacementId, placement, std::move(cb), autoPreLoad);
}

void MediationAdManager::ShowInterstitialAd(const std::string& adUnitId, const std::string& placement,
                                            AdShownCallback cb, bool autoPreload)
{
    VideoAdInfo* unit = Find(adUnitId);
    // An unknown unit is answered directly, without touching app input or telling the listener.
    if (!unit) {
        if (cb)
            cb(false);
        return;
    }
    ShowUnit(*unit, interstitialPlacementId, placement, std::move(cb), autoPreload);
}

void MediationAdManager::ShowUnit(VideoAdInfo& unit, std::string& kindPlacement, const std::string& placement,
                                  AdShownCallback cb, bool autoPreLoad)
{
    // The placement is stored twice: in the member of its kind, and as the current one that the
    // show, click and close reports use.
    kindPlacement = OrNull(placement);
    currentInterstitialPlacement = kindPlacement;
    unit.AutoPreload = autoPreLoad;
    ShowVideoAd(unit, kindPlacement, std::move(cb));
}

void MediationAdManager::ShowRewardedAd(const std::string& placement, AdRewardCallback earned, AdShownCallback closed,
                                        bool autoPreLoad)
{
    ShowRewardedAd(placement, rewarded->AdUnitId, std::move(earned), std::move(closed), autoPreLoad);
}

void MediationAdManager::ShowRewardedAd(const std::string& placement, const std::string& adUnitId,
                                        AdRewardCallback earned, AdShownCallback closed, bool autoPreLoad)
{
    VideoAdInfo* unit = Find(adUnitId);
    if (!unit) {
        if (closed)
            closed(false);
        return;
    }
    unit->AutoPreload = autoPreLoad;
    // Stored before the show, since the reward can arrive while the ad is still open.
    unit->OnRewardedEarned = std::move(earned);
    videoAdPlacementId = OrNull(placement);
    ShowVideoAd(*unit, videoAdPlacementId, std::move(closed));
}

void MediationAdManager::ShowVideoAd(VideoAdInfo& unit, const std::string& placement, AdShownCallback cb)
{
    // Input stays off until the callback below runs. PlayVideoAd calls it itself when it refuses
    // the show; otherwise EndShow does, after the ad has closed or failed to display.
    appService.SetAppInputActive(false);
    // The device is never silenced here, so the ad plays within this call, muted only when the host asks for it.
    PlayVideoAd(unit, placement, appService.ShouldMuteVideoAd(), [this, cb = std::move(cb)](bool shown) {
        // Input returns before the game's callback, which may want to switch it again.
        appService.SetAppInputActive(true);
        if (cb)
            cb(shown);
    });
}

void MediationAdManager::PlayVideoAd(VideoAdInfo& unit, const std::string& placement, bool isMuted,
                                     AdShownCallback done)
{
    // One full-screen ad at a time, whichever its unit. A refusal calls done directly and not
    // EndShow, so the closing callback of an ad now on screen stays untouched and no preload
    // starts.
    if (!IsReady(unit) || isPlayingFullscreenAds) {
        Log::Warning("[MediationAdManager] The ad " + unit.AdUnitId + " is not ready to show");
        // Whoever waits for the ad's end hears of it, once, as of any ad that fails to show.
        if (listener) {
            if (unit.IsRewarded)
                listener->OnRewardedAdFailedToShow(placement, unit.AdUnitId, "");
            else
                listener->OnInterstitialAdFailedToDisplay(unit.AdUnitId, "The ad is not ready");
        }
        done(false);
        return;
    }
    // The state is complete before Show, so a report made during that call finds the callback and
    // placement. Used makes IsReady refuse the unit until it is loaded again, and a filled
    // OnAdClosed keeps its id from changing.
    isPlayingFullscreenAds = true;
    unit.AdState = FullscreenAdState::Used;
    unit.OnAdClosed = std::move(done);
    videoAdPlacementId = placement;
    network->SetMuted(isMuted);
    network->Show(unit.IsRewarded ? AdFormat::Rewarded : AdFormat::Interstitial, unit.AdUnitId, placement);
}

void MediationAdManager::EndShow(VideoAdInfo* unit, bool shown)
{
    if (!unit)
        return;
    // The callback is taken out before it is called, so it runs once, and a new show of the same
    // unit begun inside it keeps its own callback.
    if (AdShownCallback closed = std::exchange(unit->OnAdClosed, {}))
        closed(shown);
    // Follows the callback's removal, which ends the busy state, and precedes the preload, which
    // then already asks for the new id.
    if (unit == interstitial.get())
        ApplyPendingInterstitialId();
    if (unit->AutoPreload)
        RequestUnit(unit->AdUnitId, unit->AutoRetry, unit->IsRewarded);
}

void MediationAdManager::OnAdDisplayed(AdFormat format, const AdInfo& info)
{
    if (isCleanedUp)
        return;
    if (!listener)
        return;
    // The placement is the one recorded at the show. Rewarded ads have a record of their own;
    // banners are not reported here.
    if (format == AdFormat::Rewarded)
        listener->OnRewardedAdShow(videoAdPlacementId, info.unitId, info.networkName);
    else if (format == AdFormat::Interstitial)
        listener->OnInterstitialAdShow(currentInterstitialPlacement, info.unitId, info.networkName, Estimate(info));
}

void MediationAdManager::OnAdDisplayFailed(AdFormat format, const AdInfo& info, const std::string& error)
{
    if (isCleanedUp)
        return;
    // Cleared before the callbacks run, so that the game can show another ad from within them.
    isPlayingFullscreenAds = false;
    if (listener) {
        if (format == AdFormat::Rewarded)
            listener->OnRewardedAdFailedToShow(videoAdPlacementId, info.unitId, info.networkName);
        else
            listener->OnInterstitialAdFailedToDisplay(info.unitId, error);
    }
    EndShow(Find(info.unitId), false);
}

void MediationAdManager::OnAdHidden(AdFormat format, const AdInfo& info)
{
    if (isCleanedUp)
        return;
    isPlayingFullscreenAds = false;
    VideoAdInfo* unit = Find(info.unitId);
    // The listener hears of the close before EndShow runs the game's callback. A unit that is no
    // longer filed gets neither.
    if (unit && listener) {
        if (format == AdFormat::Rewarded)
            listener->OnRewardedAdClosed(videoAdPlacementId, info.unitId);
        else
            listener->OnInterstitialAdClosed(currentInterstitialPlacement, info.unitId);
    }
    EndShow(unit, true);
}

void MediationAdManager::OnAdClicked(AdFormat format, const AdInfo& info)
{
    if (isCleanedUp)
        return;
    if (!listener)
        return;
    // The listener has no report for a click on a rewarded ad, so such a click passes without one.
    if (format == AdFormat::Banner)
        listener->OnBannerAdClicked(bannerAdPlacement, info.unitId, info.networkName);
    else if (format == AdFormat::Interstitial)
        listener->OnInterstitialAdClicked(currentInterstitialPlacement, info.unitId, info.networkName);
}

// Hands out the reward without ending the show: input stays off until the close report arrives.
void MediationAdManager::OnRewardEarned(const AdInfo& info, const std::string& label, int amount)
{
    if (isCleanedUp)
        return;
    if (listener)
        listener->OnRewardedAdUserEarned(videoAdPlacementId, info.unitId, info.networkName, Estimate(info));
    if (VideoAdInfo* unit = Find(info.unitId); unit && unit->OnRewardedEarned)
        unit->OnRewardedEarned(label, static_cast<double>(amount));
}

void MediationAdManager::OnRevenuePaid(AdFormat, const AdInfo& info)
{
    if (isCleanedUp)
        return;
    // The placement and format are passed as the network gives them, not taken from this manager's
    // own records.
    if (listener)
        listener->OnLogAdRevenue(info.revenue, info.networkName, info.unitId, info.placement, info.format);
}

// The banner -------------------------------------------------------------------------------------------------------

void MediationAdManager::RequestBanner()
{
    // Gone for the run once destroyed: an ad removal that was paid for stays paid for.
    if (bannerDestroyed || bannerRequestPending || isBannerAdCreated || bannerAdLoaded)
        return;
    // Set before the routine starts, so a second request is turned away while the first waits for
    // the network or its bid.
    bannerRequestPending = true;
    requestBannerCoroutine = appService.StartRoutine(CreateBanner());
}

Routine MediationAdManager::CreateBanner()
{
    co_await WaitUntil{[this] { return isInitialized; }};
    if (isBannerAdCreated)
        network->DestroyBanner();
    if (!testDevices.empty())
        network->SetTestDevices(testDevices);
    const Vec2 size = CalculateBannerSize();
    network->RequestBid(AdFormat::Banner, HeaderBiddingBannerSlotId,
                        [this, alive = Ref<const Lifetime>(*this), size](bool ok, const std::string& answer) {
                            // Tested when the answer arrives and again on the main thread, because
                            // the banner can be destroyed between the two.
                            if (!alive || bannerDestroyed)
                                return;
                            appService.RunOnMainThread([this, alive, size, ok, answer] {
                                if (!alive || bannerDestroyed)
                                    return;
                                network->SetLocalExtraParameter(bannerAdId, ok ? "bid_response" : "bid_error", answer);
                                CreateBannerView(size.x, size.y);
                                isBannerAdCreated = true;
                                // Applies a wish to hide that came before the view existed; until
                                // isBannerAdCreated is set, such calls change just their flags.
                                network->SetBannerVisible(!IsBannerHidden());
                            });
                        });
}

void MediationAdManager::RebuildBanner()
{
    // RequestBanner refuses while either flag is set, so both are cleared first.
    bannerAdLoaded = false;
    isBannerAdCreated = false;
    // A request under way would turn this one away and then leave the banner unmade: it waits for that answer.
    if (bannerRequestPending)
        bannerRebuildPending = true;
    else
        RequestBanner();
}

bool MediationAdManager::RebuildBannerIfAsked()
{
    // The wish is used up even when the banner is destroyed. The result tells OnAdLoaded that the
    // banner just loaded is being replaced.
    if (!std::exchange(bannerRebuildPending, false) || bannerDestroyed)
        return false;
    bannerAdLoaded = false;
    isBannerAdCreated = false;
    RequestBanner();
    return true;
}

BannerScreen MediationAdManager::CurrentBannerScreen()
{
    // Sizes and safe area are in pixels, while defaultHeight is in density-independent units;
    // dividing pixels by density converts between them.
    return {.pixels = Screen::Size(),
            .safeArea = Screen::SafeArea(),
            .density = NativeHelper::GetDeviceNativeScale(),
            .defaultHeight = OrvaneZentrelUtils::DefaultBannerHeight(false)};
}

bool MediationAdManager::IsPaddedBanner() const
{
    return isPaddingBannerAd && (bannerPaddingX != 0 || bannerPaddingY != 0);
}

// Gives the size in density-independent units. A screen 1080 pixels wide at density 3 is 360 wide;
// a horizontal padding of 16 on both sides leaves 328, for which the network names the adaptive
// height.
Vec2 MediationAdManager::CalculateBannerSize() const
{
    const BannerScreen screen = FittedScreen();
    const float screenWidth = screen.pixels.x / screen.density;
    const float width =
        IsPaddedBanner() ? std::trunc(screenWidth - 2.0F * static_cast<float>(bannerPaddingX)) : screenWidth;
    const float height =
        isUsingAdaptiveBanner ? network->AdaptiveBannerHeight(width) : static_cast<float>(screen.defaultHeight);
    return {width, height};
}

// The network places the view from the top, while bannerPosition holds the top edge in pixels from
// the screen's bottom. With 2400 pixels, a bottom inset of 60 and density 3, 780 units are usable;
// height 50 and padding 10 put the top at 720, and bannerPosition.y at (50 + 10) * 3 + 60 = 240.
void MediationAdManager::CreateBannerView(float w, float h)
{
    const BannerScreen screen = FittedScreen();
    const float bottom = screen.safeArea.min.y;
    const float usableDp = std::trunc(UsableHeight(screen) / screen.density);
    const float paddingX = static_cast<float>(bannerPaddingX);
    const float paddingY = static_cast<float>(bannerPaddingY);
    if (IsPaddedBanner()) {
        network->CreateBanner(
            bannerAdId, BannerAll,
            {.topLeft = Vec2{paddingX, usableDp - h - paddingY}, .size = {w, h}, .adaptive = isUsingAdaptiveBanner});
        SetBannerWidth(w);
        bannerPosition = {paddingX * screen.density, (h + paddingY) * screen.density + bottom};
    } else if (isUsingAdaptiveBanner) {
        // No position is passed here; just the padded and the shrunk banner are placed by
        // coordinates.
        network->CreateBanner(bannerAdId, BannerAll, {.size = {w, h}, .adaptive = true});
        bannerPosition = {0, h * screen.density + bottom};
    } else {
        network->CreateBanner(bannerAdId, BannerAll, {.size = {w, h}});
        bannerPosition = {0, static_cast<float>(screen.defaultHeight) * screen.density + bottom};
    }
    // An adaptive banner that would reach above the highest row it may take is made again, smaller.
    if (isUsingAdaptiveBanner && safeBannerTopY != 0 && static_cast<int>(bannerPosition.y) > safeBannerTopY) {
        network->DestroyBanner();
        // Converts the limit back to the banner's own units: a highest row of 210 with inset 60,
        // density 3 and padding 10 leaves (210 - 60) / 3 - 10 = 40.
        const float maxHeight =
            (static_cast<float>(safeBannerTopY) - bottom) / screen.density - (isPaddingBannerAd ? paddingY : 0.0F);
        CreateBannerViewInSafeApplicationArea(w, h, maxHeight);
    }
}

void MediationAdManager::CreateBannerViewInSafeApplicationArea(float w, float h, float maxHeight)
{
    const BannerScreen screen = FittedScreen();
    const float usableDp = std::trunc(UsableHeight(screen) / screen.density);
    const float paddingY = static_cast<float>(bannerPaddingY);
    // The same shape, as wide as a banner of the height that fits.
    const float h2 = network->AdaptiveBannerHeight(maxHeight * w / h);
    // Keeps the old proportions at the height the network chose. A banner of 328 by 50 limited to
    // 40 asks for the height at width 262.4; if that is 40, the new width is 262.4, and on a
    // screen 360 wide the left edge lies at 48.8.
    const float w2 = h2 * w / h;
    const float left = (screen.pixels.x / screen.density - w2) / 2;
    network->CreateBanner(bannerAdId, BannerAll,
                          {.topLeft = Vec2{left, usableDp - h2 - paddingY}, .size = {w2, h2}, .adaptive = true});
    SetBannerWidth(w2);
    // The banner is centred, so its left edge is where it was placed.
    bannerPosition = {left * screen.density, (h2 + paddingY) * screen.density + screen.safeArea.min.y};
}

void MediationAdManager::SetBannerWidth(float width)
{
    bannerWidth = width;
    // The network runs its own calls on the thread its views want.
    network->SetBannerWidth(bannerWidth);
}

// Takes off the bottom inset alone: 2400 pixels with an inset of 60 leave 2340. A safe area
// without width or height counts as absent, and the full height is used.
float MediationAdManager::UsableHeight(const BannerScreen& screen)
{
    const Rect& safe = screen.safeArea;
    const bool hasSafeArea = static_cast<int>(safe.Width()) != 0 && static_cast<int>(safe.Height()) != 0;
    return hasSafeArea ? screen.pixels.y - safe.min.y : screen.pixels.y;
}

// Shows a newly loaded banner half a second later. The conditions are read after the wait, so a
// pause, a wish to hide or a rebuild in the meantime leaves it alone.
Routine MediationAdManager::LazyResumeBanner()
{
    co_await WaitRealSeconds{0.5F};
    // The game may have hidden it meanwhile (the shop opened): it stays hidden then.
    if (!appService.IsAppPaused() && !IsBannerHidden() && isBannerAdCreated)
        network->SetBannerVisible(true);
}

void MediationAdManager::ActiveBannerAd()
{
    // The game's wish and slow running are separate reasons to hide. Lifting this one shows the
    // banner only if the other does not hold.
    bannerIsAskedToBeHidden = false;
    if (isBannerAdCreated && !bannerIsHiddenByAppPerf)
        network->SetBannerVisible(true);
}

void MediationAdManager::DeactiveBannerAd()
{
    bannerIsAskedToBeHidden = true;
    if (isBannerAdCreated)
        network->SetBannerVisible(false);
}

void MediationAdManager::OnAppPerfChanged(bool lowPerf)
{
    if (lowPerf) {
        Log::Warning("[MediationAdManager] The app runs slowly: the banner is hidden");
        bannerIsHiddenByAppPerf = true;
        if (isBannerAdCreated)
            network->SetBannerVisible(false);
        return;
    }
    // A report of normal speed without a slow spell before it changes nothing.
    if (!bannerIsHiddenByAppPerf)
        return;
    Log::Warning("[MediationAdManager] The app runs normally again: the banner may show");
    bannerIsHiddenByAppPerf = false;
    // The game may have hidden the banner during the slow spell, and that wish still stands.
    if (isBannerAdCreated && !bannerIsAskedToBeHidden)
        network->SetBannerVisible(true);
}

void MediationAdManager::DestroyBannerAd()
{
    bannerIsAskedToBeHidden = true;
    // Stopping the routine does not recall a bid already sent, so its answer checks this flag
    // before making a view.
    bannerDestroyed = true;
    bannerRebuildPending = false;
    requestBannerCoroutine.Stop();
    network->DestroyBanner();
}

void MediationAdManager::RefreshBannerConfigs(const std::string& id, int paddingX, int paddingY, bool adaptive)
{
    // Unchanged settings return here, which spares a rebuild and the event. An empty id counts as
    // unchanged.
    if (adaptive == isUsingAdaptiveBanner && paddingX == bannerPaddingX && paddingY == bannerPaddingY &&
        (id.empty() || id == bannerAdId))
        return;
    bannerPaddingX = paddingX;
    bannerPaddingY = paddingY;
    isUsingAdaptiveBanner = adaptive;
    if (!id.empty())
        bannerAdId = id;
    // The settings are stored even without a banner; the one made later reads them.
    if (!isBannerAdCreated || bannerDestroyed)
        return;
    Log::Info("[MediationAdManager] The banner is made again with its new settings");
    RebuildBanner();
    OnBannerDidUpdateConfigs();
}

void MediationAdManager::SetSafeTopAdaptiveBanner(float screenPosY)
{
    // Compared as whole pixels, so a move from 240.2 to 240.9 does not rebuild the banner.
    const int top = static_cast<int>(screenPosY);
    if (top == safeBannerTopY)
        return;
    safeBannerTopY = top;
    if (!isBannerAdCreated || bannerDestroyed)
        return;
    RebuildBanner();
    OnBannerDidUpdateConfigs();
}

} // namespace quorvel::Zentrel
