#pragma once

#include "progression/pass/BaseBattlePass.h"

#include <functional>

namespace quorvel::CustomUtils::BattlePass {

/// Which battle-pass flow runs, and in which order: at the start of a session and after a level by priority, the main
/// screen opening and closing, claims, the premium purchase, the introduction and the tutorial's first steps, and the
/// end of a pass, looked for once a second while a screen with the pass button is in front. It draws nothing: the
/// game's pass opens, closes and animates the screens.
class BaseBPFlowModule : public BaseBattlePass {
public:
    /// The instance when it is a flow module; none otherwise.
    static Ref<BaseBPFlowModule> Instance();

    bool CanTriggerAnyFlow(bool claimFinalPremiumReward, bool claimOldRewards, bool announceEnded, bool remindToday,
                           bool canIntroduce) const;
    void CheckTriggerFlow(bool claimFinalPremiumReward, bool claimOldRewards, bool announceEnded, bool remindToday,
                          bool canIntroduce);

    // The flows.

    void OnBattlePass() { onBattlePass(); }
    void OnBattlePassClaimOldRewards() { onBattlePassClaimOldRewards(); }
    void OnBattlePassAnnounceEnded() { onBattlePassAnnounceEnded(); }
    void OnBattlePassRemindPurchase() { onBattlePassRemindPurchase(); }
    void OnBattlePassIntroduce() { onBattlePassIntroduce(); }
    void OnBattlePassBuyPopUp(bool continueBattlePassFlow) { openBuyPassUI(continueBattlePassFlow); }
    void OnBattlePassStartTutorial() { onBattlePassStartTutorial(); }
    void OnBattlePassContinueTutorial() { onBattlePassContinueTutorial(); }
    void OnBattlePassTriggerFinalPremiumReward() { triggerArrowForButtons(true); }
    void OnBattlePassInfo() { openInfoUI(); }

    // The screens' taps.

    void OnClickBattlePassButton() { onBattlePass(); }
    void OnClickCloseBattlePass() { onClickCloseBattlePass(); }
    void OnClickActivate() { onClickActivate(); }
    void OnClickInfo() { openInfoUI(); }
    /// The final reward is claimed with level -1 and both flags set.
    void OnClickClaimReward(int level, bool isPremium, bool isFinal) { onClickClaimReward(level, isPremium, isFinal); }
    void OnClickCloseFromIntroduce() { onClickCloseFromIntroduce(); }
    void OnClickViewFromIntroduce() { onClickViewFromIntroduce(); }
    void OnClickCloseFromInfo() {}

    /// Set while a screen that shows the pass button is in front.
    void SetShouldCheckTimeReachZero(bool shouldCheck) { _shouldCheckZero = shouldCheck; }
    /// The pass button's gauge, from 0 to 1.
    float GetUIButtonProgressBarValue(int key, int level, bool returnFullValueWhenHaveUnclaim) const;
    float GetUIButtonProgressBarValue(bool returnFullValueWhenHaveUnclaim) const;
    /// The store reports the premium track bought.
    void proceedBoughtPremiumAndCloseBuyUI();
    bool IsEndingBP() const { return _isEndingBP; }

protected:
    void OnRegistered() override;
    void OnUpdate() override;

    virtual void openMainUI() = 0;
    virtual void openPostBPRewardsUI(const RewardMap& rewards) = 0;
    virtual void openIntroduceUI(bool continueBattlePassFlow) = 0;
    virtual void openEndedUI() = 0;
    virtual void openBuyPassUI(bool continueBattlePassFlow) = 0;
    virtual void openInfoUI() = 0;
    /// Without a following flow, ends the battle pass's entry of the popup queue.
    virtual void closeMainUI(bool continueBattlePassFlow) = 0;
    virtual void closeIntroduceUI(bool continueBattlePassFlow) = 0;
    virtual void closeBuyPassUIAfterBought() = 0;
    virtual void refreshMainUI() = 0;
    virtual void mainUIScrollToLatestReward(bool isEnding, bool isFinalPremium) = 0;
    virtual void mainUIAnimateClaimItem(const BPRewardConfig& reward) = 0;
    virtual void mainUISetDisableInteract(bool disable) = 0;
    virtual void mainUIAnimateBought() {}
    virtual void proceedRewardsDictToUserProfile(const RewardMap& rewards) = 0;
    /// Takes a follow-up and runs it when the game allows a popup.
    virtual std::function<void(Action)> zeroCheckFunction() = 0;
    virtual void triggerArrowForButtons(bool force) = 0;

    void onTimeReachZeroCheck();

private:
    void onBattlePass();
    void onBattlePassClaimOldRewards();
    void onBattlePassAnnounceEnded();
    void onBattlePassRemindPurchase();
    void onBattlePassIntroduce();
    void onBattlePassStartTutorial();
    void onBattlePassContinueTutorial();
    void onClickCloseBattlePass();
    void onClickActivate();
    void onClickClaimReward(int level, bool isPremium, bool isFinal);
    void onClickCloseFromIntroduce();
    void onClickViewFromIntroduce();

    float _updateDelay = 0;
    bool _canCheckZero = false;
    bool _shouldCheckZero = false;
    bool _shouldCheckZeroInternal = false;
    bool _isEndingBP = false;
};

} // namespace quorvel::CustomUtils::BattlePass
