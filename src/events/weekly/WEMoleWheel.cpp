/*
 * Runs the token economy of the mole event, from the slots on the board to the prizes of the
 * wheel. CollectToken raises Collected, and a spin lowers it by the cost found at index Milestone,
 * which counts the spins of the current cycle. OnClick_Spin checks the conditions and
 * OnGameWEMole_StartSpin pays, draws and grants at once, before the view is told to start. The
 * prize stays in _lastSpinnedReward so that one watched ad can grant it again. When Milestone
 * reaches the number of costs the cycle is over, and only ApplyWatchAdResetMoleEventSuccess sets
 * it back to 0 here.
 */
#include "engine/core/Log.h"
#include "engine/storage/Saves.h"
#include "events/weekly/WEManager.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/UIWrapper.h"
#include "ui/rewards/Granting.h"
#include "utils/logging/LogStrings.h"
#include "utils/math/WeightedChoice.h"
#include "utils/tracking/GameSettingsTracking.h"

// The mole kind: moles on the board give tokens, and tokens pay for spins of the lucky wheel.
namespace quorvel {
namespace {

/// The slot that the first spin after the tutorial lands on.
constexpr int TutorialSlot = 4;

// Without a running core the level is reported as -1.
int LevelTracking()
{
    const Ref<GameCore> core = GameCore::Instance();
    return core ? core->GetLevelTracking() : -1;
}

} // namespace

int WEManager::GetCurrentSpinIndex() const
{
    return Data ? Progress().Milestone : 0;
}

int WEManager::GetSpinLength() const
{
    return int(Type().SpinCost.size());
}

int WEManager::GetNumberToken() const
{
    return Data ? Progress().Collected : 0;
}

// Each spin of a cycle has its own cost, and the index is clamped, so a finished cycle gives the
// last cost. With costs 10, 20, 30, Milestone 1 gives 20 and Milestone 3 gives 30. An empty list
// logs an error and gives 0.
int WEManager::GetCurrentSpinCost() const
{
    const std::vector<int>& costs = Type().SpinCost;
    if (costs.empty()) {
        Log::Error(LogStrings::Mole("GetCurrentSpinCost: the type has no spin costs"));
        return 0;
    }
    return costs[std::clamp(GetCurrentSpinIndex(), 0, int(costs.size()) - 1)];
}

bool WEManager::IsEnoughTokenToSpin() const
{
    return GetNumberToken() >= GetCurrentSpinCost();
}

// An empty cost list also counts as out of spins, since 0 >= 0, so OnClick_Spin never reaches a
// free spin.
bool WEManager::IsOutOfSpin() const
{
    return GetCurrentSpinIndex() >= GetSpinLength();
}

std::string WEManager::GetTokenOverSpinCostString() const
{
    const std::vector<int>& costs = Type().SpinCost;
    // After the last spin the first cost is shown, the one a new cycle would start with. With
    // costs 10, 20, 30, Milestone 3 and 5 tokens the text is "5/10".
    const int cost = IsOutOfSpin() ? (costs.empty() ? 0 : costs.front()) : GetCurrentSpinCost();
    return std::to_string(GetNumberToken()) + "/" + std::to_string(cost);
}

float WEManager::GetTokenOverSpinCostProgress() const
{
    const std::vector<int>& costs = Type().SpinCost;
    const int cost = IsOutOfSpin() ? (costs.empty() ? 0 : costs.front()) : GetCurrentSpinCost();
    // The ratio is not capped: 15 tokens against a cost of 10 give 1.5. A cost of 0 reads as full
    // and avoids the division.
    return cost > 0 ? float(GetNumberToken()) / float(cost) : 1.f;
}

int WEManager::GetWatchDoubleRewardTimesRemaining() const
{
    return DoubleRewardTimesLeft();
}

bool WEManager::IsStillCanWatchForToken() const
{
    return Data && Progress().NumberTimesWatchAds >= Type().MaxWatchForTokenTimes;
}

// An ad for tokens is offered only when the next spin cannot be paid and at least one spin was
// made in this cycle. IsWatchAdsAfterSpin limits it to one ad between two spins, as
// OnSpinAnimationEnded clears the flag.
bool WEManager::IsEnableButtonWatchAds() const
{
    return Data && !IsEnoughTokenToSpin() && Progress().Milestone > 0 &&
           Progress().NumberTimesWatchAds < Type().MaxWatchForTokenTimes && !Progress().IsWatchAdsAfterSpin;
}

bool WEManager::IsCanShowSpinTutorial() const
{
    return Data && IsEnoughTokenToSpin() && !Data->IsDoneMoleTutorial;
}

bool WEManager::IsNotDoneMoleTutorial() const
{
    return Data && !Data->IsDoneMoleTutorial;
}

// The slots of the board.

void WEManager::InitMoleDataNewLevel()
{
    if (!Data)
        return;
    // The slots are reset in place, so their number stays the same; checkMoleDataNewLevel is what
    // changes it.
    for (MoleData& slot : Progress().MoleDataIns)
        slot = MoleData{false, 0, 0, MoleType::Normal, Type().NumCoutdownNormal};
    Progress().IsShowedMoleGold = false;
    SaveWEData();
}

void WEManager::ResetNumberTokenCollectedInLevel()
{
    if (!Data)
        return;
    Progress().NumberTokenCollectedInLevel = 0;
    SaveWEData();
}

int WEManager::GetCountdownCurrentMole(int index) const
{
    const std::vector<MoleData>& slots = Progress().MoleDataIns;
    return index >= 0 && index < int(slots.size()) ? slots[index].NumberCountDown : 0;
}

void WEManager::MinusMoleCountdown()
{
    for (MoleData& slot : Progress().MoleDataIns)
        --slot.NumberCountDown;
    SaveWEData();
}

// Every slot gets the same type and a fresh countdown. Gold also sets IsShowedMoleGold, which a
// later call with Normal does not clear; InitMoleDataNewLevel does.
void WEManager::SetupMoleType(MoleType moleType)
{
    if (moleType == MoleType::Gold)
        Progress().IsShowedMoleGold = true;
    const int countdown = moleType == MoleType::Gold ? Type().NumCoutdownGold : Type().NumCoutdownNormal;
    for (MoleData& slot : Progress().MoleDataIns) {
        slot.Type = moleType;
        slot.NumberCountDown = countdown;
    }
    SaveWEData();
}

void WEManager::SetupMoleData(int index, const MoleData& data)
{
    std::vector<MoleData>& slots = Progress().MoleDataIns;
    if (index < 0 || index >= int(slots.size()))
        return;
    slots[index] = data;
    SaveWEData();
}

// Tokens go both into the balance and into the count for the level, which TrackEventV2ItemAndReset
// reports. AddToken raises the balance alone, so wheel prizes do not count as collected on the
// board.
void WEManager::CollectToken(MoleType type)
{
    WEPlayingData& progress = Progress();
    if (type == MoleType::Gold) {
        progress.Collected += Type().NumTokenGold;
        progress.NumberTokenCollectedInLevel += Type().NumTokenGold;
        // A gold mole ends the countdown of all slots, not just its own; a normal one leaves them
        // running.
        for (MoleData& slot : progress.MoleDataIns)
            slot.NumberCountDown = 0;
    } else if (type == MoleType::Normal) {
        progress.Collected += Type().NumTokenNormal;
        progress.NumberTokenCollectedInLevel += Type().NumTokenNormal;
    }
    SaveWEData();
}

void WEManager::TrackEventV2ItemAndReset()
{
    if (!Data)
        return;
    // The count must be sent before it is cleared, or the event would report 0.
    GameE().WeeklyEventV2Item(TrackingId(), LevelTracking(), Progress().NumberTokenCollectedInLevel);
    Progress().NumberTokenCollectedInLevel = 0;
    SaveWEData();
}

void WEManager::AddToken(int token)
{
    Progress().Collected += token;
    SaveWEData();
}

void WEManager::checkMoleDataNewLevel()
{
    // A negative count is raised to 0, because assign would turn it into a huge unsigned size.
    const int slots = std::max(Type().NumberMolePerLevel, 0);
    // A matching size leaves the slots untouched, so calling this again does not restart their
    // countdowns.
    if (int(Progress().MoleDataIns.size()) == slots)
        return;
    Progress().MoleDataIns.assign(slots, MoleData{});
    // The new slots are only default values; this call gives them the normal countdown and saves.
    InitMoleDataNewLevel();
}

MoleRules WEManager::PlayingEventType() const
{
    const WEEventType& type = Type();
    return {.NumberMolePerLevel = type.NumberMolePerLevel,
            .NumTokenNormal = type.NumTokenNormal,
            .NumTokenGold = type.NumTokenGold,
            .NumCoutdownNormal = type.NumCoutdownNormal,
            .NumCoutdownGold = type.NumCoutdownGold,
            .NumSwipeToSpawnNewMole = type.NumSwipeToSpawnNewMole,
            .NumSwipeToSpawnNewMoleGold = type.NumSwipeToSpawnNewMoleGold};
}

std::vector<MoleData> WEManager::MoleDataIns() const
{
    return Data ? Progress().MoleDataIns : std::vector<MoleData>{};
}

bool WEManager::IsShowedMoleGold() const
{
    return Data && Progress().IsShowedMoleGold;
}

// The wheel.

void WEManager::OnClick_Spin()
{
    if (!Data || !HeldEvent() || IsOutOfSpin())
        return;
    // Too few tokens send the player back to the action phase and close the wheel.
    if (!IsEnoughTokenToSpin()) {
        GameE().GoToActionPhase();
        UIWrapper::CloseUI(UIType::UILuckyWheel);
        return;
    }
    OnGameWEMole_StartSpin();
}

// Expects the checks of OnClick_Spin to have passed: it uses Data and HeldEvent() without testing
// them and does not look at the balance.
void WEManager::OnGameWEMole_StartSpin()
{
    WEPlayingData& progress = Progress();
    ++progress.NumberEventProgress;
    GameE().WeeklyEventProgress(TrackingId(progress.NumberEventProgress));
    // Read before the flag is set below, since generateSpinReward needs to know what this spin was
    // when it began.
    const bool isTutorialSpin = !Data->IsDoneMoleTutorial;
    if (isTutorialSpin) {
        CheckTrackDynamicWamSpin();
        Data->IsDoneMoleTutorial = true;
        OnWheelTutorialPointer(false);
    }
    // The cost is taken before Milestone moves, because GetCurrentSpinCost reads it. With costs
    // 10, 20, 30, Milestone 1 and 25 tokens, 20 is paid and 5 remain; after the increment it would
    // be 30.
    progress.Collected -= GetCurrentSpinCost();
    ++progress.Milestone;
    if (progress.Milestone >= GetSpinLength()) {
        ++progress.NumberEventCompleted;
        // The balance sent here is after the cost and before the prize, so tokens won by this last
        // spin are not in it.
        GameE().WeeklyEventV2Complete(TrackingId(progress.NumberEventCompleted), progress.Collected);
    }
    const int slot = generateSpinReward(isTutorialSpin);
    // With no slots the id is -1: proceedReward then grants nothing and the prize cannot be
    // doubled.
    _lastSpinnedReward = slot >= 0 ? Type().RewardChanceData[slot] : RewardChance{.Id = -1};
    proceedReward(_lastSpinnedReward, 1, WESettings::FromParamOfEarnVirtualCurrency(*HeldEvent()));
    SaveWEData();
    OnSpinStarted(slot, _lastSpinnedReward);
}

int WEManager::generateSpinReward(bool isTutorialSpin) const
{
    const std::vector<RewardChance>& slots = Type().RewardChanceData;
    if (slots.empty())
        return -1;
    // The tutorial prize is fixed; on a shorter wheel it is the last slot, so 3 slots give index
    // 2.
    if (isTutorialSpin)
        return std::min(TutorialSlot, int(slots.size()) - 1);
    std::vector<float> rates;
    // The rates keep the order of the slots, so the drawn index can be used on RewardChanceData
    // directly.
    for (const RewardChance& slot : slots)
        rates.push_back(float(slot.Rate));
    return CustomUtils::CustomCalculatingUtils::RatelyRandomIndex(rates);
}

// The case numbers are the ids of RewardChance. Coins leave item null, so the earn event below is
// skipped for them; tokens send it but raise no booster change. An unknown id grants nothing, yet
// the completion check still runs.
void WEManager::proceedReward(const RewardChance& reward, int multiplier, const std::string& source)
{
    const int amount = multiplier * reward.Value;
    const char* item = nullptr;
    switch (reward.Id) {
    case 0: item = AddBooster({.Type = RewardType::HINT, .Number = amount}); break;
    case 1: item = AddBooster({.Type = RewardType::BULLEYES, .Number = amount}); break;
    case 2: item = AddBooster({.Type = RewardType::FIRECRACK, .Number = amount}); break;
    case 3:
        UserProfile::Instance()->AddCoin(amount, source, "", LevelTracking(), -1, true);
        Saves::RequestCheckpoint();
        break;
    case 4: item = AddBooster({.Type = RewardType::BEES, .Number = amount}); break;
    case 5:
        AddToken(amount);
        item = GameSettingsTracking::Token;
        break;
    default: break;
    }
    if (item) {
        GameE().VirtualCurrencyEarn(source, item, amount, LevelTracking(), -1);
        if (reward.Id != 5)
            GameE().OnChangeBoosterAmount();
    }
    CheckTrackDynamicWamComplete();
}

void WEManager::OnClick_Collect()
{
    // The wheel is shown first and stays unless the cycle is over; then the offer of another cycle
    // or the end panel follows it.
    OnWheelPanel(WheelPanel::Wheel);
    if (!IsOutOfSpin())
        return;
    if (IsCanStillWatchForResetEvent())
        return OnWheelPanel(WheelPanel::WinMore);
    GameE().OnChangeBlockMilestone();
    OnWheelPanel(WheelPanel::End);
}

void WEManager::ApplyWatchAdX2MoleRewardSuccess()
{
    const std::shared_ptr<WEEvent> event = HeldEvent();
    if (!event || !IsCanWatchForDoubleReward() || _lastSpinnedReward.Id < 0)
        return;
    ++Progress().X2RewardTimes;
    // The multiplier stays 1 because the spin has already paid the prize once: 50 coins then and
    // 50 now make the double.
    proceedReward(_lastSpinnedReward, 1, WESettings::FromParamOfEarnVirtualCurrencyFor_WatchX2Reward(*event));
    SaveWEData();
    OnPrizeDoubled(_lastSpinnedReward);
    // Doubled once: the same prize is never doubled again.
    _lastSpinnedReward.Id = -1;
}

void WEManager::ApplyWatchAdTokenSuccess()
{
    if (!Data || !HeldEvent())
        return;
    WEPlayingData& progress = Progress();
    progress.Collected += Type().NumberTokenPerWatchAds;
    progress.IsWatchAdsAfterSpin = true;
    ++progress.NumberTimesWatchAds;
    SaveWEData();
    GameE().VirtualCurrencyEarn(TrackingId(), GameSettingsTracking::Token, Type().NumberTokenPerWatchAds,
                                LevelTracking(), -1);
}

// Starts a new cycle at the first cost. Collected is kept, so leftover tokens carry over, and the
// doublings already used are not given back.
void WEManager::ApplyWatchAdResetMoleEventSuccess()
{
    if (!Data || !IsOutOfSpin() || !IsCanStillWatchForResetEvent())
        return;
    WEPlayingData& progress = Progress();
    // Raised before the event is sent, so the tracking id carries the number of this reset.
    ++progress.ResetTimes;
    progress.Milestone = 0;
    progress.IsWatchAdsAfterSpin = true;
    progress.NumberTimesWatchAds = 0;
    GameE().WeeklyEventV2Reset(TrackingId(progress.ResetTimes), progress.Collected);
    CheckTrackDynamicWamSpinMore();
    SaveWEData();
    OnWheelPanel(WheelPanel::Wheel);
}

void WEManager::CheckMoleTutorial()
{
    if (IsCanShowSpinTutorial())
        OnWheelTutorialPointer(true);
}

void WEManager::OnSpinAnimationEnded()
{
    if (!Data)
        return;
    // The spin is over, so the next ad for tokens may be offered again.
    Progress().IsWatchAdsAfterSpin = false;
    SaveWEData();
}

} // namespace quorvel
