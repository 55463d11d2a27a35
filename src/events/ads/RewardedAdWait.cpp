/*
 * Holds the loading cover over a screen until the ad's answer, the time-out or the disabling of
 * the component ends the wait. `isShowLoading` marks a running wait, and each of those paths goes
 * through End, which lowers it and closes the cover.
 */
#include "events/ads/RewardedAdWait.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "events/ports/RewardedAdsPort.h"
#include "game/GameSettings.h"
#include "ui/screens/loading/UILoading.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {

void RewardedAdWait::Begin(Ref<RewardedAdWait>& wait, SceneObject& object, OnFailedLoad onFailedLoad, Action onLoaded)
{
    if (!wait)
        wait = object.Add<RewardedAdWait>();
    wait->Start(onFailedLoad, std::move(onLoaded));
}

void RewardedAdWait::Start(OnFailedLoad onFailedLoad, Action onLoaded)
{
    // A second start during a wait is ignored; the first one's callback and failure choice stand.
    if (isShowLoading)
        return;
    isShowLoading = true;
    onFailed = onFailedLoad;
    loaded = std::move(onLoaded);
    timeCount = 0;
    UIWrapper::OpenUILoading(UILoadingType::POPUP_RECEIVE_GIFT_ADS);
    Port<RewardedAdsPort>().LoadRewardedAd(*this, [this](bool isLoaded) {
        // The answer can come after the time-out has ended the wait.
        if (!isShowLoading)
            return;
        if (isLoaded) {
            // Taken out before End, which empties `loaded`, and run after it, so that the callback
            // finds the cover closed.
            const Action then = std::exchange(loaded, {});
            End();
            Run(then);
        } else if (onFailed != OnFailedLoad::KeepWaiting) {
            End();
            if (onFailed == OnFailedLoad::StopAndTell)
                Tell();
        }
    });
}

void RewardedAdWait::OnUpdate()
{
    if (!isShowLoading)
        return;
    timeCount += Time::Delta();
    if (timeCount > TimeOut) {
        End();
        Tell();
    }
}

void RewardedAdWait::OnDisabled()
{
    if (isShowLoading)
        End();
}

void RewardedAdWait::End()
{
    isShowLoading = false;
    loaded = {};
    UIWrapper::CloseUILoading(UILoadingType::POPUP_RECEIVE_GIFT_ADS);
}

void RewardedAdWait::Tell()
{
    UIWrapper::OpenPopupMessage(GameSettings::FAILED_TO_LOAD_ADS);
}

} // namespace quorvel
