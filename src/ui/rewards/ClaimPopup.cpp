#include "ui/rewards/ClaimPopup.h"

#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/QuestPort.h"
#include "ui/kit/Kit.h"
#include "ui/ports/QuestUiPort.h"
#include "ui/rewards/Granting.h"
#include "ui/screens/popups/PopupMessage.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel {

kit::Piece ClaimPopup::WatchAdsButton()
{
    return kit::Button{
        .into = &BtnWatchAds, .name = "WatchAd", .text = "Watch ad ×2", .onClick = [this] { OnBtnWatchAdsClick(); }};
}

void ClaimPopup::AddEffects()
{
    using namespace kit;
    (Confetti{} | At(Anchor::Center, {0, 420})).Build(Object()).SetSiblingIndex(1);
    (Stack(Veil{}, Spinner{}) | Fill() | Into(&LoadingScreen) | Hidden()).Build(Object());
}

void ClaimPopup::AddListener()
{
    ServiceE().OnRewardVideoRewarded.Add(*this, [this](auto&&...) { OnFinishRewardAds(); });
    doubling.Bind(*this, LoadingScreen);
}

void ClaimPopup::BeginOpening(Action callback)
{
    if (std::exchange(isWaitingForClose, false))
        SettleAllOwed();
    closing.Kill();
    doubling.StopWaiting();
    closeCallback = std::move(callback);
    Object().SetActive(true);
}

void ClaimPopup::CloseAfter(float seconds)
{
    closing.Kill();
    closing = Tweens::After(*this, seconds, [this] { OnCancelClick(); });
}

void ClaimPopup::ClaimReward(bool isWatchedAds)
{
    if (std::exchange(isWaitingForClose, true))
        return;
    // The opener marks the reward as claimed in its callback, so from here on no save may miss that.
    closeCallback = Owe(std::move(closeCallback));
    Grant(isWatchedAds, closeCallback);
    GameE().OnChangeBoosterAmount();
    CloseAfter(1);
}

void ClaimPopup::OnCancelClick()
{
    closing.Kill();
    doubling.StopWaiting();
    isWaitingForClose = false;
    CloseView(false);
    // Last, since it may open the popup again.
    Run(std::exchange(closeCallback, {}));
}

void ClaimPopup::OnBtnWatchAdsClick()
{
    if (isWaitingForClose)
        return;
    // A source with no ad of its own still asks for one to load, as every Watch ad button does.
    doubling.Watch(Ad());
}

void ClaimPopup::OnFinishRewardAds()
{
    if (!Object().IsActive() || isWaitingForClose || !IsDoubledBy(GameCore::Instance()->CurrentWatchAdsType))
        return;
    ClaimReward(true);
    OnDoubled();
}

void ClaimPopup::TrackQuestAdWatched()
{
    if (Port<QuestPort>().CurrentMissionType() == MissionType::Var_B_Overlapping)
        Port<QuestUiPort>().TrackingTutorialQuest(GameSettingsTracking::Daily_Quest_Watch_Ads,
                                                  MissionConfig::DailyQuestWatchAdsKey);
}

} // namespace quorvel
