/*
 * Counts revealed blocks against the current type's list of requirements and pays coins for each
 * milestone reached. The saved progress holds a running block total and a milestone index, and the
 * shown numbers are derived from these two. A gift goes through checkWhenOpenMainUIBlock, which
 * remembers it and opens the popup, and then through applyCollectBlockReward, which pays it and
 * moves the index on. Once the row is full, a watched ad may start it again, up to the type's
 * limit.
 */
#include "engine/core/Log.h"
#include "events/weekly/WEManager.h"
#include "game/hubs/GameEvents.h"
#include "ui/framework/UIWrapper.h"
#include "ui/rewards/Granting.h"

#include <numeric>

// The block kind: blocks revealed on the board fill a row of milestones, each paying coins.
namespace quorvel {

int WEManager::GetMilestonesIndex() const
{
    return Data ? Progress().Milestone : 0;
}

int WEManager::GetMilestonesLength() const
{
    return int(Type().BlockRequired.size());
}

// Adds up the requirements of the milestones already paid. With BlockRequired {10, 20, 30} and an
// index of 2 it gives 30. The clamp keeps the range inside the list if the saved index is larger
// than the list is long.
int WEManager::GetTotalBlockOfEarnedMilestones() const
{
    const std::vector<int>& required = Type().BlockRequired;
    const int paid = std::clamp(GetMilestonesIndex(), 0, int(required.size()));
    return std::accumulate(required.begin(), required.begin() + paid, 0);
}

// Collected runs on through the whole row, so the paid part is taken off: 45 collected with 30
// already paid gives 15. Past the last milestone it repeats the last requirement, so the text
// reads as full, such as 30/30.
int WEManager::GetCurrentCalculatedBlock() const
{
    const std::vector<int>& required = Type().BlockRequired;
    if (IsOutOfMilestones())
        return required.empty() ? 0 : required.back();
    return Progress().Collected - GetTotalBlockOfEarnedMilestones();
}

int WEManager::GetCurrentRequiredBlock() const
{
    const std::vector<int>& required = Type().BlockRequired;
    if (IsOutOfMilestones())
        return required.empty() ? 0 : required.back();
    return required[GetMilestonesIndex()];
}

std::string WEManager::GetBlockOverRequiredString() const
{
    return std::to_string(GetCurrentCalculatedBlock()) + "/" + std::to_string(GetCurrentRequiredBlock());
}

float WEManager::GetBlockOverRequiredProgress() const
{
    if (IsOutOfMilestones())
        return 1;
    const int required = GetCurrentRequiredBlock();
    return required > 0 ? float(GetCurrentCalculatedBlock()) / float(required) : 1.f;
}

int WEManager::GetCurrentGiftAmount() const
{
    const std::vector<int>& gifts = Type().GiftAmount;
    if (gifts.empty()) {
        Log::Error(LogString("GetCurrentGiftAmount: the type has no gifts"));
        return 0;
    }
    // After the last milestone the index equals the number of milestones. An index without a gift
    // is logged, and the nearest gift in the list is returned.
    const int index = GetMilestonesIndex();
    if (index < 0 || index >= int(gifts.size()))
        Log::Error(LogString("GetCurrentGiftAmount: no gift for milestone " + std::to_string(index)));
    return gifts[std::clamp(index, 0, int(gifts.size()) - 1)];
}

// Blocks beyond the requirement stay in Collected and count towards the next milestone, so
// collecting one gift may leave the next already earned.
bool WEManager::IsCanEarnRewardOfCurrentMilestone() const
{
    return !IsOutOfMilestones() && GetCurrentCalculatedBlock() >= GetCurrentRequiredBlock();
}

bool WEManager::IsOutOfMilestones() const
{
    return GetMilestonesIndex() >= GetMilestonesLength();
}

bool WEManager::IsCanWatchForDoubleReward() const
{
    return Data && Progress().X2RewardTimes < MaxDoubleRewardTimes;
}

int WEManager::DoubleRewardTimesLeft() const
{
    return Data ? MaxDoubleRewardTimes - Progress().X2RewardTimes : 0;
}

bool WEManager::IsCanStillWatchForResetEvent() const
{
    return Data && Progress().ResetTimes < Type().MaxResetTimes;
}

bool WEManager::IsOutOfWatchsToResetEvent() const
{
    return !IsCanStillWatchForResetEvent();
}

void WEManager::AddBlockProgress(int blockProgress)
{
    if (!Data)
        return;
    Progress().Collected += blockProgress;
    SaveWEData();
}

void WEManager::checkWhenOpenMainUIBlock()
{
    if (IsCanEarnRewardOfCurrentMilestone()) {
        _lastGiftAmount = GetCurrentGiftAmount();
        // The occurrence and its event are kept with the amount, so that the gift can still be
        // paid if a new occurrence replaces the progress while the popup is open.
        _shownGift = ShownGift{.occurrence = Progress().DataId, .event = HeldEvent(), .amount = _lastGiftAmount};
        OnButtonTutorialHint(false);
        UIWrapper::OpenUI(UIType::PopupReceiveGift);
        OnGiftAmountShown(_lastGiftAmount);
    } else if (IsOutOfMilestones() && IsCanStillWatchForResetEvent()) {
        UIWrapper::OpenUI(UIType::PopupWinMore);
    }
}

void WEManager::OnClickBlock_CollectReward()
{
    applyCollectBlockReward(false);
}

bool WEManager::isShownGiftOfEndedOccurrence() const
{
    return _shownGift && _shownGift->event && Data && Progress().DataId != _shownGift->occurrence &&
           UIWrapper::IsUIOpening(UIType::PopupReceiveGift);
}

void WEManager::applyCollectBlockReward(bool isWatchedAds)
{
    // The progress now belongs to another occurrence, so the remembered amount is paid and the new
    // milestone index is left alone. The exchange empties the record, so a second call does not
    // pay this gift again.
    if (isShownGiftOfEndedOccurrence()) {
        const ShownGift gift = *std::exchange(_shownGift, std::nullopt);
        AddCoins(gift.amount, WESettings::FromParamOfEarnVirtualCurrency(*gift.event));
        if (isWatchedAds)
            AddCoins(gift.amount, WESettings::FromParamOfEarnVirtualCurrencyFor_WatchX2Reward(*gift.event));
        SaveWEData();
        return;
    }
    // A gift is paid once: a second tap, or a tap after the row moved on, finds no milestone to pay.
    const std::shared_ptr<WEEvent> event = HeldEvent();
    if (!event || !IsCanEarnRewardOfCurrentMilestone())
        return;
    WEPlayingData& progress = Progress();
    // Read before the index moves on, since the amount is looked up by that index.
    const int gift = GetCurrentGiftAmount();
    AddCoins(gift, WESettings::FromParamOfEarnVirtualCurrency(*event));
    if (isWatchedAds)
        AddCoins(gift, WESettings::FromParamOfEarnVirtualCurrencyFor_WatchX2Reward(*event));
    // Counted as though every row had four milestones, as the analytics have always read it.
    GameE().WeeklyEventProgress(TrackingId(progress.Milestone + 4 * progress.ResetTimes));
    CheckTrackDynamicBlockRewardReceive();
    ++progress.Milestone;
    if (IsOutOfMilestones()) {
        GameE().WeeklyEventComplete(TrackingId(progress.ResetTimes + 1));
        CheckTrackDynamicBlockComplete();
    }
    _shownGift.reset();
    GameE().OnChangeBlockMilestone();
    SaveWEData();
}

void WEManager::ApplyWatchAdX2BlockRewardSuccess()
{
    if (isShownGiftOfEndedOccurrence()) {
        // Announced first, because the payment empties _shownGift. No doubling is counted against
        // the new occurrence.
        OnGiftAmountShown(_shownGift->amount * 2);
        return applyCollectBlockReward(true);
    }
    if (!Data || !IsCanEarnRewardOfCurrentMilestone() || !IsCanWatchForDoubleReward())
        return;
    // Counted before the payment, whose save then writes both changes.
    ++Progress().X2RewardTimes;
    OnGiftAmountShown(_lastGiftAmount * 2);
    applyCollectBlockReward(true);
}

void WEManager::ApplyWatchAdResetBlockEventSuccess()
{
    if (!Data || !IsOutOfMilestones() || !IsCanStillWatchForResetEvent())
        return;
    Progress().ApplyWatchedResetBlockEvent();
    GameE().OnChangeBlockMilestone();
    GameE().WeeklyEventReset(TrackingId(Progress().ResetTimes));
    CheckTrackDynamicBlockWinMore();
    SaveWEData();
    UIWrapper::CloseUI(UIType::PopupWinMore);
    UIWrapper::OpenUI(UIType::UIBlockEvent);
}

void WEManager::OnClickBlock_CloseWinMore()
{
    UIWrapper::CloseUI(UIType::PopupWinMore);
    UIWrapper::CloseUI(UIType::UIBlockEvent);
}

} // namespace quorvel
