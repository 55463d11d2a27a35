/*
 * Offers coins for watching a rewarded ad and pays them when the ad service reports the reward.
 * OpenRewardedCoins stores the caller's callback and shows the popup; OnShowAds either starts an
 * ad or requests one and waits, with OnUpdate timing the wait. The reward comes back through the
 * service hub, where CurrentWatchAdsType tells whether it belongs to this offer. Closing goes
 * through OnDisabled, which undoes what the first Show did and then runs the stored callback.
 */
#include "monetization/ads/PopupRewardedAds.h"

#include "engine/core/Time.h"
#include "game/AdsPlacement.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "ui/coins/CoinEffect.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {
namespace {

// The number of icons in the flight, separate from the number of coins credited.
constexpr int CoinIcons = 5;

// Without a handler there is nobody to ask, so the answer is that no ad is ready.
bool IsReady()
{
    return ServiceE().IsRewardedAdsReady.HasHandlers() && ServiceE().IsRewardedAdsReady();
}

} // namespace

void PopupRewardedAds::Build()
{
    Compose(kit::Dialog{.heading = "Free coins", .onClose = [this] { ClickClose(); }},
            kit::Picture{.sprite = theme::Emoji::Coin(), .size = {200, 200}} | kit::Into(&PositionStartFlyCoin),
            kit::Body{.text = "Watch a short ad\nand get " + std::to_string(GameSettings::COIN_RECEIVED_WATCHED_ADS) +
                              " coins."},
            kit::Spinner{} | kit::Into(&LoadingScreen) | kit::Hidden(),
            kit::Button{.name = "Watch", .text = "Watch", .onClick = [this] { OnShowAds(); }});
    Bind<RewardedCoinsPort>(*this);
}

// The comparison is strict: with a cap of 3, totals of 0, 1 and 2 still allow the offer and 3
// refuses it.
bool PopupRewardedAds::IsRewardedCoinsReady() const
{
    const GameCore* core = GameCore::Instance() ? &*GameCore::Instance() : nullptr;
    return IsReady() && core && core->TotalRewardedAdsInShopPerDay < GameSettings::MAX_REWARDED_ADS_SHOP_PER_DAY;
}

void PopupRewardedAds::OpenRewardedCoins(Action closed)
{
    // An offer that cannot be made counts as closed at once, so a caller waiting on the callback
    // still goes on.
    if (!IsRewardedCoinsReady()) {
        if (closed)
            closed();
        return;
    }
    whenClosed = std::move(closed);
    Show(PopupInfo{});
}

void PopupRewardedAds::AddListener()
{
    ServiceE().OnRewardVideoRewarded.Add(
        *this, [this](const std::string&, const std::string&, double) { OnFinishRewardAds(); });
    // A failed load hides the indicator; the message still follows when the wait is over.
    ServiceE().OnRewardVideoFailedToLoad.Add(*this, [this] {
        LoadingScreen->SetActive(false);
        ServiceE().OnRewardVideoLoaded.Remove(*this);
    });
    // Only an ad that really opened for this offer counts as watched: a press that shows nothing keeps the ad-break
    // timer to be resumed on close.
    ServiceE().OnRewardVideoOpened.Add(*this, [this](const std::string&) {
        if (Object().IsActiveSelf() && GameCore::Instance() &&
            GameCore::Instance()->CurrentWatchAdsType == WatchAdsType::After_Close_Shop)
            hasShowAd = true;
    });
}

void PopupRewardedAds::RemoveListener()
{
    ServiceE().OnRewardVideoRewarded.Remove(*this);
    ServiceE().OnRewardVideoFailedToLoad.Remove(*this);
    ServiceE().OnRewardVideoOpened.Remove(*this);
    // This handler comes from OnShowAds, not AddListener, and may still be waiting for an ad.
    ServiceE().OnRewardVideoLoaded.Remove(*this);
}

void PopupRewardedAds::Show(PopupInfo popupInfo)
{
    // Showing a popup that is already open refreshes it but does not lock input again, since
    // OnDisabled releases the lock once.
    const bool opening = !isShown;
    Popup::Show(std::move(popupInfo));
    isShown = true;
    if (!opening)
        return;
    GameE().ScreenView("scr_rewardads");
    GameE().OnRewardedAdsOpen();
    GameE().OnLockInput();
}

void PopupRewardedAds::OnDisabled()
{
    // Disabling an object that was not shown must not release input or advance the sequence; the
    // exchange also makes a second call do nothing.
    if (!std::exchange(isShown, false))
        return;
    HideLoading();
    GameE().OnRewardedAdsClosed();
    GameE().OnReleaseInput();
    if (Ref<SequenceFunctionMgr> sequence = SequenceFunctionMgr::Instance())
        sequence->CloseFunction();
    // Moved out first, so the callback may open this popup again and store a new one without
    // losing it.
    if (Action closed = std::exchange(whenClosed, {}))
        closed();
}

void PopupRewardedAds::OnShowAds()
{
    if (IsReady()) {
        GameE().ShowRewardedVideoAds(AdsPlacement::RewardCoinShop);
    } else {
        ServiceE().RequestRewardedVideo();
        LoadingScreen->SetActive(true);
        // Removing before adding keeps one handler however often the button is pressed during a
        // wait.
        ServiceE().OnRewardVideoLoaded.Remove(*this);
        ServiceE().OnRewardVideoLoaded.Add(*this, [this](const std::string&) { OnAdsLoaded(); });
        isShowLoading = true;
        timeCount = 0;
    }
    GameE().ButtonTap("btn_watch_ads");
    if (GameCore::Instance())
        GameCore::Instance()->CurrentWatchAdsType = WatchAdsType::After_Close_Shop;
}

void PopupRewardedAds::OnAdsLoaded()
{
    // The ad came: no failure message follows. The player presses watch again to see it.
    HideLoading();
}

void PopupRewardedAds::HideLoading()
{
    LoadingScreen->SetActive(false);
    ServiceE().OnRewardVideoLoaded.Remove(*this);
    isShowLoading = false;
    timeCount = 0;
}

void PopupRewardedAds::OnUpdate()
{
    if (!isShowLoading)
        return;
    timeCount += Time::Delta();
    // HideLoading clears the flag, so one wait gives one message.
    if (timeCount > LoadingTimeout) {
        HideLoading();
        UIWrapper::OpenPopupMessage(GameSettings::FAILED_TO_LOAD_ADS);
    }
}

void PopupRewardedAds::OnFinishRewardAds()
{
    GameCore* core = GameCore::Instance() ? &*GameCore::Instance() : nullptr;
    // The reward event is shared with other rewarded ads, such as the one for a hint; without this
    // test they would pay coins here too.
    if (!core || core->CurrentWatchAdsType != WatchAdsType::After_Close_Shop)
        return;
    if (Ref<CoinEffect> effect = CoinEffect::Instance())
        effect->StartGroupCoinFly(PositionStartFlyCoin->Position(), CoinIcons);
    core->Profile().AddCoin(GameSettings::COIN_RECEIVED_WATCHED_ADS, GameSettingsTracking::RewardedAds, "", -1, -1,
                            true);
    core->WatchedAdsAfterShopCloseDone();
    if (core->TotalRewardedAdsInShopPerDay >= GameSettings::MAX_REWARDED_ADS_SHOP_PER_DAY) {
        ClickClose();
        Object().SetActive(false);
    }
}

// Resumes the ad-break timer unless an ad opened for this offer, then clears that mark for the
// next opening. Deactivating comes last, as it leads to OnDisabled and the caller's callback.
void PopupRewardedAds::ClickClose()
{
    if (!hasShowAd && GameCore::Instance())
        GameCore::Instance()->StartAdsBreakTimer(true);
    hasShowAd = false;
    Object().SetActive(false);
}

} // namespace quorvel
