#pragma once

#include "engine/motion/Tween.h"
#include "game/AdsPlacement.h"
#include "game/hubs/GameTypes.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/rewards/DoublingAd.h"

#include <optional>
#include <string>

namespace quorvel {

/// What the reward popups share: a reward is claimed once, doubled after a rewarded ad, and the popup closes a second
/// later. The opener's callback runs once for each opening, at the first of the coins' arrival and the close.
class ClaimPopup : public UIViewBase {
public:
    void ClaimReward(bool isWatchedAds);
    void HandleBtnClaimRewardClick() { ClaimReward(false); }
    void OnBtnWatchAdsClick();
    /// Hides it.
    void OnCancelClick();

protected:
    using RewardedAd = DoublingAd::Purpose;

    static RewardedAd QuestAd() { return {WatchAdsType::Double_Reward_Mission, AdsPlacement::RewardDailyQuestX2}; }
    static void TrackQuestAdWatched();

    kit::Piece WatchAdsButton();
    /// For the end of Build: confetti behind the dialog's card, and the loading screen over it.
    void AddEffects();

    /// Shows it, with nothing left of the opening before.
    void BeginOpening(Action callback);
    void CloseAfter(float seconds);

    /// `onCoinsPaid` is for the moment at which flying coins have been added.
    virtual void Grant(bool isWatchedAds, const Action& onCoinsPaid) = 0;
    /// None where no ad doubles the reward.
    virtual std::optional<RewardedAd> Ad() const = 0;
    /// Whether an ad that was watched for that purpose claims the reward.
    virtual bool IsDoubledBy(WatchAdsType watched) const = 0;
    virtual void OnDoubled() = 0;

    void AddListener() override;

    Ref<kit::PillButton> BtnWatchAds;

private:
    void OnFinishRewardAds();

    Ref<SceneObject> LoadingScreen;
    DoublingAd doubling;
    Action closeCallback;
    bool isWaitingForClose = false;
    Tween closing;
};

} // namespace quorvel
