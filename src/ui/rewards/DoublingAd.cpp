/*
 * Shows a ready rewarded ad or waits for one to load. The load event ends the wait quietly, while
 * a failed load and the time-out both end in OnCancelAds. Bind comes first, as Watch does nothing
 * without an owner.
 */
#include "ui/rewards/DoublingAd.h"

#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {

void DoublingAd::Bind(Component& host, Ref<SceneObject> veil)
{
    owner = host;
    loadingScreen = std::move(veil);
    ServiceE().OnRewardVideoLoaded.Add(host, [this](auto&&...) { StopWaiting(); });
    ServiceE().OnRewardVideoFailedToLoad.Add(host, [this] { OnCancelAds(); });
}

void DoublingAd::Watch(const std::optional<Purpose>& purpose)
{
    if (!owner || UIWrapper::IsNoInternetAndShowPopup())
        return;
    if (!ServiceE().IsRewardedAdsReady()) {
        loadingScreen->SetActive(true);
        adTimeOut.Kill();
        // Veil and timer are up before the request, so that an early failure still finds a wait to
        // end.
        adTimeOut = Tweens::After(*owner, LoadSeconds, [this] { OnCancelAds(); });
        ServiceE().RequestRewardedVideo();
    } else if (purpose) {
        // Set before the ad shows, because ClaimPopup reads it when the reward arrives.
        GameCore::Instance()->CurrentWatchAdsType = purpose->type;
        GameE().ShowRewardedVideoAds(purpose->placement);
    }
    GameE().ButtonTap("btn_watch_ads");
}

void DoublingAd::StopWaiting()
{
    adTimeOut.Kill();
    if (loadingScreen)
        loadingScreen->SetActive(false);
}

void DoublingAd::OnCancelAds()
{
    // Checked before StopWaiting, which hides the veil that this test relies on.
    if (loadingScreen && loadingScreen->IsActive())
        UIWrapper::OpenPopupMessage(GameSettings::FAILED_TO_LOAD_ADS);
    StopWaiting();
}

} // namespace quorvel
