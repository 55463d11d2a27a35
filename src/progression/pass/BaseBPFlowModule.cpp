/*
 * Chooses and runs the flows of a battle pass, leaving the screens themselves to virtual calls. A
 * flow starts from CheckTriggerFlow, from a tap or from the once-a-second time check; it reads the
 * waiting marks that the base class sets in its schedule check, opens or closes a screen, and
 * changes and saves the player's record. Opening the main screen and running out of time both
 * refresh the schedule first, so that the marks they read are current. _isEndingBP carries over
 * from the opening of the main screen to its closing.
 */
#include "progression/pass/BaseBPFlowModule.h"

#include "utils/timing/PerformanceUtils.h"

namespace quorvel::CustomUtils::BattlePass {

Ref<BaseBPFlowModule> BaseBPFlowModule::Instance()
{
    return Ref<BaseBPFlowModule>(dynamic_cast<BaseBPFlowModule*>(BaseBattlePass::Instance().Get()));
}

void BaseBPFlowModule::OnRegistered()
{
    // Lets the time check run before the main screen has ever been opened; after that, opening the
    // screen stops it and closing it starts it again.
    _canCheckZero = true;
}

bool BaseBPFlowModule::CanTriggerAnyFlow(bool claimFinalPremiumReward, bool claimOldRewards, bool announceEnded,
                                         bool remindToday, bool canIntroduce) const
{
    // Tests the same pairs of flag and condition as CheckTriggerFlow, so a change to one belongs
    // in the other too.
    return (claimFinalPremiumReward && IsWaitingForClaimFinalPremiumReward()) ||
           (claimOldRewards && IsWaitingForClaimOldRewards()) || (announceEnded && IsWaitingForAnnounceEnded()) ||
           (remindToday && CanRemindToday()) || (canIntroduce && CanIntroduce());
}

void BaseBPFlowModule::CheckTriggerFlow(bool claimFinalPremiumReward, bool claimOldRewards, bool announceEnded,
                                        bool remindToday, bool canIntroduce)
{
    // One call starts at most one flow. The order is the priority: a pass with both the final
    // premium reward and old rewards open points at the button first.
    if (claimFinalPremiumReward && IsWaitingForClaimFinalPremiumReward())
        triggerArrowForButtons(true);
    else if (claimOldRewards && IsWaitingForClaimOldRewards())
        onBattlePassClaimOldRewards();
    else if (announceEnded && IsWaitingForAnnounceEnded())
        onBattlePassAnnounceEnded();
    else if (remindToday && CanRemindToday())
        onBattlePassRemindPurchase();
    else if (canIntroduce && CanIntroduce())
        onBattlePassIntroduce();
}

void BaseBPFlowModule::onBattlePass()
{
    RefreshSchedules();
    // Needs the PlayingConfig that the refresh has just chosen, since the keys each level costs
    // come from it.
    RefreshKeyAndLevel();
    openMainUI();
    refreshMainUI();
    _isEndingBP = false;
    if (!Data || Data->Tutorial) {
        if (IsWaitingForClaimFinalPremiumReward()) {
            _isEndingBP = true;
            mainUIScrollToLatestReward(true, true);
        } else if (IsWaitingForClaimOldRewards()) {
            _isEndingBP = true;
            mainUIScrollToLatestReward(true, false);
        } else {
            mainUIScrollToLatestReward(false, false);
        }
    } else {
        // Step 1 is the opening of the main screen.
        CheckApplyDoneTutorialStepAndContinueTutorial(1);
    }
    ApplyAnimatedKeyAndLevel();
    // Pauses the time check while the main screen is up; onClickCloseBattlePass looks for the end
    // of the pass itself.
    _canCheckZero = false;
    Info("OnGameBattlePass");
}

void BaseBPFlowModule::onBattlePassClaimOldRewards()
{
    // The list is taken first because the reset below wipes the claims and the level it is worked
    // out from. Tracking also comes before the reset, as it reads the day of the first claim from
    // the same record.
    const std::vector<BPRewardConfig> rewards = GetAllUnclaimedRewards();
    const RewardMap unboxed = UnboxRewards(rewards);
    proceedRewardsDictToUserProfile(unboxed);
    openPostBPRewardsUI(unboxed);
    trackingCollectPass(*PlayingConfig, rewards, getNDaySince1stTimeCollectAnyReward());
    ResetBattlePass();
    RefreshBattlePassButtons();
    SaveBattlePassData();
}

void BaseBPFlowModule::onBattlePassAnnounceEnded()
{
    openEndedUI();
    // Replaces the record that holds the waiting mark, so that the same ending is not announced
    // again.
    ResetBattlePass();
    RefreshBattlePassButtons();
    SaveBattlePassData();
}

void BaseBPFlowModule::onBattlePassRemindPurchase()
{
    openBuyPassUI(false);
    // Stores the day of the reminder, which keeps CanRemindToday false until a later reminder day
    // is reached.
    ApplyRemindedToday();
    SaveBattlePassData();
    Info("OnGameRemindPurchaseBattlePass");
}

void BaseBPFlowModule::onBattlePassIntroduce()
{
    openIntroduceUI(Data && !Data->Tutorial);
    // Marked on opening and not on closing, so either button of the introduction finds the pass
    // introduced.
    if (Data)
        PlayingData().Introduced = true;
    SaveBattlePassData();
    Info("OnGameIntroduce");
}

void BaseBPFlowModule::onBattlePassStartTutorial()
{
    triggerArrowForButtons(true);
    Info("StartTutorial");
}

void BaseBPFlowModule::onBattlePassContinueTutorial()
{
    triggerArrowForButtons(false);
    Info("ContinueTutorial");
}

void BaseBPFlowModule::onClickCloseFromIntroduce()
{
    if (Data && !Data->Tutorial) {
        closeIntroduceUI(true);
        onBattlePassStartTutorial();
        return;
    }
    closeIntroduceUI(false);
    RefreshBattlePassButtons();
    SaveBattlePassData();
}

void BaseBPFlowModule::onClickViewFromIntroduce()
{
    closeIntroduceUI(true);
    if (Data && !Data->Tutorial) {
        onBattlePassStartTutorial();
        return;
    }
    onBattlePass();
    SaveBattlePassData();
}

void BaseBPFlowModule::onClickCloseBattlePass()
{
    // Tells the closing screen whether another popup follows. Old rewards count only if the screen
    // was opened in its ending state; an ending to announce counts either way.
    const bool continues = (_isEndingBP && IsWaitingForClaimOldRewards()) || IsWaitingForAnnounceEnded();
    closeMainUI(continues);
    // The check chooses at once, so the flow below sees the waiting flags as it sets them.
    RefreshSchedules();
    // Rewards left in an ended pass are paid out here. If the player has claimed them all one by
    // one, the refresh has turned the claim mark into the announce mark, and the ending is
    // announced instead.
    CheckTriggerFlow(false, _isEndingBP, true, false, false);
    RefreshBattlePassButtons();
    if (!_isEndingBP)
        RefreshBattlePassButtonsAnimations();
    _canCheckZero = true;
}

void BaseBPFlowModule::onClickActivate()
{
    if (!IsPremiumBought() && isAvailableAndInTime())
        openBuyPassUI(true);
}

void BaseBPFlowModule::onClickClaimReward(int level, bool isPremium, bool isFinal)
{
    if (!IsRewardAvailableForClaim(level, isPremium, isFinal)) {
        Error("Already claimed");
        return;
    }
    // The first claim's day has to be stored before tracking below counts the days since it.
    applyClaimFirstRewardToday();
    // Marks the claim before anything is handed out, so a second tap on the same reward stops at
    // the check above.
    ApplyEarnReward(level, isPremium, isFinal);
    const std::optional<BPRewardConfig> reward = GetReward(level, isPremium, isFinal);
    if (!reward)
        return;
    proceedRewardsDictToUserProfile(UnboxRewards(*reward));
    trackingCollectPass(*PlayingConfig, *reward, getNDaySince1stTimeCollectAnyReward());
    refreshMainUI();
    mainUIAnimateClaimItem(*reward);
    SaveBattlePassData();
}

float BaseBPFlowModule::GetUIButtonProgressBarValue(int key, int level, bool returnFullValueWhenHaveUnclaim) const
{
    // The cases go from strongest to weakest: no ready pass gives 0, the last level gives 1, an
    // unfinished tutorial gives 0, and an unclaimed reward gives 1 if asked for. Otherwise it is
    // the share of the next level's keys: 3 keys of 4 give 0.75. A requirement of 0 gives a full
    // gauge and avoids a division by zero.
    if (!Data || !IsEventTypeAndAssetReady())
        return 0;
    if (IsReachedAllLevel(level))
        return 1;
    if (!Data->Tutorial)
        return 0;
    if (returnFullValueWhenHaveUnclaim && IsContainsAnyUnclaimedRewards(false, level))
        return 1;
    const int require = GetKeyRequire(level + 1);
    return require > 0 ? float(key) / float(require) : 1.f;
}

float BaseBPFlowModule::GetUIButtonProgressBarValue(bool returnFullValueWhenHaveUnclaim) const
{
    // Uses the key and level the button last animated to, not the current ones, so the gauge stays
    // put until its animation runs.
    return GetUIButtonProgressBarValue(PlayingData().LastKeyBtn, PlayingData().LastLevelBtn,
                                       returnFullValueWhenHaveUnclaim);
}

void BaseBPFlowModule::proceedBoughtPremiumAndCloseBuyUI()
{
    ApplyPremium();
    refreshMainUI();
    SaveBattlePassData();
    closeBuyPassUIAfterBought();
    mainUIAnimateBought();
}

void BaseBPFlowModule::OnUpdate()
{
    // The timer comes first in the condition, so it is called on every update, even while the
    // check is switched off.
    if (!PerformanceUtils::IsCanUpdate1Second(_updateDelay) || !_canCheckZero || !_shouldCheckZero)
        return;
    if (_shouldCheckZeroInternal) {
        // GetTimeLeft also gives zero when no pass is ready, which is why the check is armed only
        // once a ready pass has been seen. Firing disarms it, and a later tick with a ready pass
        // arms it again.
        if (GetTimeLeft().Ticks <= 0) {
            onTimeReachZeroCheck();
            _shouldCheckZeroInternal = false;
        }
    } else if (IsEventTypeAndAssetReady()) {
        _shouldCheckZeroInternal = true;
    }
}

void BaseBPFlowModule::onTimeReachZeroCheck()
{
    RefreshSchedules();
    RefreshBattlePassButtons();
    if (!IsWaitingForAnnounceEnded())
        return;
    const Ref<BaseBPFlowModule> self(this);
    zeroCheckFunction()([self] {
        // Asked again because the follow-up may run much later, when the ending may already have
        // been announced from elsewhere.
        if (self && self->IsWaitingForAnnounceEnded())
            self->onBattlePassAnnounceEnded();
    });
}

} // namespace quorvel::CustomUtils::BattlePass
