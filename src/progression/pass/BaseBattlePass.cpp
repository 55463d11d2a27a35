/*
 * Keeps the player's progress in a battle pass and decides which pass that progress belongs to.
 * Loading the timeline or the record leads to refreshSchedules, which chooses PlayingConfig at
 * once and then, in a routine, waits for assets and runs the held callbacks. The remaining methods
 * combine the chosen event with the record in Data to turn keys into levels and to list and mark
 * rewards. Many return a neutral value until both are ready; some dereference PlayingConfig
 * directly and need a caller that has checked. Some changes are saved here, others are left to the
 * caller.
 */
#include "progression/pass/BaseBattlePass.h"

#include "engine/core/Log.h"
#include "utils/logging/LogStrings.h"

#include <algorithm>

namespace quorvel::CustomUtils::BattlePass {

std::string BaseBattlePass::LogString(std::string_view input) const
{
    return LogStrings::BattlePass(std::string(input));
}

void BaseBattlePass::Info(std::string_view line) const
{
    Log::Info(LogString(line));
}

void BaseBattlePass::Error(std::string_view line) const
{
    Log::Error(LogString(line));
}

// Loading.

void BaseBattlePass::SetTimelineConfigJson(const std::string& schedulesJson, const std::string& eventTypesJson,
                                           bool useCacheAssetOnly, Action callback)
{
    TimelineConfig.FromJson(schedulesJson, {eventTypesJson});
    checkAfterSetDataOrConfig(useCacheAssetOnly, std::move(callback));
}

void BaseBattlePass::SetData(std::string_view dataJson, bool useCacheAssetOnly, Action callback)
{
    // Starts as a default record, so empty or unreadable text still leaves Data set and the
    // schedule check able to run. A parse error is logged and the player begins afresh.
    BattlePassData record;
    if (!dataJson.empty()) {
        Result<BattlePassData> read = FromJson<BattlePassData>(dataJson);
        if (read)
            record = *std::move(read);
        else
            Error("Parse data json failed: " + std::string(dataJson) + "\nException: " + read.Message());
    }
    SetData(std::move(record), useCacheAssetOnly, std::move(callback));
}

void BaseBattlePass::SetData(BattlePassData record, bool useCacheAssetOnly, Action callback)
{
    Data = std::move(record);
    checkAfterSetDataOrConfig(useCacheAssetOnly, std::move(callback));
}

void BaseBattlePass::checkAfterSetDataOrConfig(bool useCacheAssetOnly, Action callback)
{
    checkDataBeforeRefreshSchedules();
    // The timeline and the record share this name, so if both arrive before the refresh has run
    // its callbacks, only the later one's callback is kept.
    refreshSchedules(useCacheAssetOnly, std::move(callback), "after-load");
}

void BaseBattlePass::RefreshSchedules(Action callback)
{
    refreshSchedules(false, std::move(callback));
}

// The schedule check.

void BaseBattlePass::refreshSchedules(bool useCacheAssetOnly, Action callback, std::string id)
{
    if (callback) {
        // A callback asked for twice by the same name runs once.
        if (!id.empty())
            std::erase_if(_callbackAfterRefreshSchedules, [&id](const HeldCallback& held) { return held.id == id; });
        _callbackAfterRefreshSchedules.push_back({std::move(id), std::move(callback)});
    }
    // A refresh under way is not restarted. The new callback waits in the list and runs with the
    // others when that refresh ends.
    if (_isRefreshing)
        return;
    _isRefreshing = true;
    PlayingConfig = nullptr;
    // Without a record there is nothing to choose for. The callbacks stay held, and a refresh
    // after the data has loaded runs them.
    if (!Data) {
        _isRefreshing = false;
        return;
    }
    // Runs before the routine starts, so a caller can read PlayingConfig and the waiting marks as
    // soon as refreshSchedules returns. Only the assets and the callbacks come later.
    choosePlayingPass();
    StartRoutine(finishRefresh(useCacheAssetOnly));
}

// Sets what the player still has to go through for an ended pass. It runs again on later
// refreshes, so once the last reward is claimed the mark moves from claiming to announcing. The
// event becomes PlayingConfig even though its time is over, because the claim and announce checks
// need its rewards and assets.
void BaseBattlePass::markEnded(std::shared_ptr<BPEvent> ended)
{
    BattlePassPlayingData& playing = PlayingData();
    if (playing.IsContainsUnclaimedRewards(*ended->EventType, true, -1)) {
        // The final reward needs the premium track and must still be open. With free rewards alone
        // left, only the old-rewards mark is set.
        playing.IsWaitingForClaimFinalPremiumReward = playing.Premium && !playing.FinalClaimed;
        playing.IsWaitingForClaimOldRewards = true;
        Info("checking schedule: ended with claimable rewards");
    } else {
        playing.IsWaitingForClaimOldRewards = false;
        playing.IsWaitingForAnnounceEnded = true;
        Info("checking schedule: ended without claimable rewards");
    }
    PlayingConfig = std::move(ended);
}

void BaseBattlePass::choosePlayingPass()
{
    // Read once, so that the last pass and the next one are judged at the same moment.
    const DateTime now = Now();
    inSchedule = false;
    BattlePassPlayingData& playing = PlayingData();
    if (!playing.DataId.empty()) {
        if (std::shared_ptr<BPEvent> last = TimelineConfig.GetEventFromDataId(playing.DataId)) {
            if (last->IsInSchedule(now, true)) {
                inSchedule = true;
                PlayingConfig = last;
                Info(std::string("checking schedule: continuing last Pass, (introduced: ") +
                     (playing.Introduced ? "True" : "False") + ")");
            } else if (playing.Introduced) {
                markEnded(std::move(last));
            }
        } else if (playing.Introduced) {
            // A pass that the schedule dropped has ended for this player all the same: what was won in it stays
            // claimable, and the player hears that it is over.
            if (std::shared_ptr<BPEvent> left = RecallLeftPass(playing.DataId); left && left->IsEventTypeReady())
                markEnded(std::move(left));
        }
    }
    if (!inSchedule) {
        if (std::shared_ptr<BPEvent> next = TimelineConfig.GetEventInTime(now)) {
            // The id can match when the last pass still counts as in time here; its record is then
            // kept and not started over.
            if (next->DataId() != playing.DataId) {
                // The old pass goes first. While its rewards or its ending are pending, the new
                // pass is only noted and PlayingConfig stays on the old one; a refresh after the
                // reset can then take up the new pass.
                if (playing.IsWaitingForClaimOldRewards || playing.IsWaitingForAnnounceEnded) {
                    playing.IsWaitingForNewBattlePass = true;
                } else {
                    // Only the id is given, so keys, level, claims and marks all start from their
                    // defaults.
                    playing = BattlePassPlayingData{.DataId = next->DataId()};
                    PlayingConfig = next;
                    Info("checking schedule: applying new Pass: " + next->DataId());
                }
            }
            inSchedule = true;
        }
    }
    // inSchedule alone is not enough: it is also true when a new pass waits behind an ended one.
    // The second test keeps that ended pass from being remembered as the running one.
    if (inSchedule && PlayingConfig && PlayingConfig->IsInSchedule(now, true))
        RememberPlayingPass(*PlayingConfig);
}

Routine BaseBattlePass::finishRefresh(bool useCacheAssetOnly)
{
    if (PlayingConfig) {
        // A copy of the pointer keeps the event alive while the routine is suspended.
        const std::shared_ptr<BPEvent> playing = PlayingConfig;
        co_await DownloadAssetForEventType(playing->EventType, useCacheAssetOnly);
        Info(playing->EventId +
             " IsAssetReady: " + (playing->EventType && IsEventTypeAssetReady(*playing->EventType) ? "True" : "False"));
    }
    if (!inSchedule)
        Info("Not in schedule");
    // The list is emptied before any callback runs, so a callback that asks for a refresh adds to
    // a new list and does not disturb this loop. The refreshing flag is still set at that point,
    // so such a request is held and starts no nested refresh.
    std::vector<HeldCallback> held = std::exchange(_callbackAfterRefreshSchedules, {});
    for (const HeldCallback& callback : held)
        Run(callback.action);
    _isRefreshing = false;
}

Routine BaseBattlePass::DownloadAssetForEventType(std::shared_ptr<BPEventType>, bool)
{
    // Fetches nothing and only waits a frame, so with a pass chosen the callbacks run no earlier
    // than the next frame.
    co_await NextFrame{};
}

// Readiness.

bool BaseBattlePass::IsEventTypeAndAssetReady() const
{
    // The null test comes first, and many methods below rely on this check before they dereference
    // PlayingConfig and its EventType.
    return PlayingConfig && PlayingConfig->IsEventTypeReady() && IsEventTypeAssetReady(*PlayingConfig->EventType);
}

bool BaseBattlePass::isAvailableAndInTime() const
{
    return isLevelAvailable() && Data && IsEventTypeAndAssetReady() && PlayingConfig->IsInSchedule(Now(), false);
}

bool BaseBattlePass::IsAvailableForEarnKey() const
{
    return isAvailableAndInTime() && Data->PlayingData.Introduced;
}

bool BaseBattlePass::IsButtonAvailable() const
{
    // The button outlives the pass while rewards are still open. A pass that only waits to be
    // announced as ended does not keep it.
    return IsAvailableForEarnKey() || IsWaitingForClaimOldRewards() || IsWaitingForClaimFinalPremiumReward();
}

bool BaseBattlePass::IsWaitingForClaimOldRewards() const
{
    return Data && IsEventTypeAndAssetReady() && Data->PlayingData.IsWaitingForClaimOldRewards;
}

bool BaseBattlePass::IsWaitingForAnnounceEnded() const
{
    return Data && IsEventTypeAndAssetReady() && Data->PlayingData.IsWaitingForAnnounceEnded;
}

bool BaseBattlePass::IsWaitingForClaimFinalPremiumReward() const
{
    // The waiting mark stays set after the reward is claimed, until the next schedule check.
    // FinalClaimed makes the answer false straight away.
    return Data && IsEventTypeAndAssetReady() && Data->PlayingData.IsWaitingForClaimFinalPremiumReward &&
           !Data->PlayingData.FinalClaimed;
}

bool BaseBattlePass::CanIntroduce() const
{
    return isAvailableAndInTime() && (!Data || !Data->PlayingData.Introduced) && extraIntroduceCondition();
}

bool BaseBattlePass::CanRemindToday() const
{
    return isAvailableAndInTime() && (!Data || Data->Tutorial) && canRemindToday() && extraRemindCondition();
}

bool BaseBattlePass::canRemindToday() const
{
    if (!Data || !IsEventTypeAndAssetReady() || !Data->PlayingData.Introduced || Data->PlayingData.Premium)
        return false;
    const int passed = GetNDaysPassed();
    const int reminded = Data->PlayingData.RemindedDay;
    // A reminder is due once a reminder day has been reached and the last reminder came before it.
    // With days 3 and 7, a player who first returns on day 5 is reminded then, for day 3. With 5
    // stored, day 6 gives nothing and day 7 reminds again. A missed day is thus made up for, but
    // only once.
    return std::ranges::any_of(PlayingConfig->RemindDays(), [&](int day) { return passed >= day && reminded < day; });
}

bool BaseBattlePass::IsTodayIsBubbleClosedDay() const
{
    return Data && IsEventTypeAndAssetReady() && Data->PlayingData.Introduced &&
           Data->PlayingData.BubbleClosedDay == today();
}

bool BaseBattlePass::CanAnimEarnNewRewardForButtons() const
{
    if (!Data || !IsEventTypeAndAssetReady())
        return false;
    const BattlePassPlayingData& playing = Data->PlayingData;
    // True when the level has moved since the button was last animated and nothing was left
    // unclaimed at that earlier level, so that the reward is new to the button.
    return !playing.IsContainsUnclaimedRewards(*PlayingConfig->EventType, false, playing.LastLevelBtn) &&
           playing.LastLevelBtn != playing.Level;
}

// Keys, levels and days.

void BaseBattlePass::AddEarnedKey(int n)
{
    if (!Data)
        return;
    // Keys are added as they come, and the refresh below turns them into levels. Nothing is saved
    // here.
    PlayingData().Key += n;
    RefreshKeyAndLevel();
}

void BaseBattlePass::RefreshKeyAndLevel()
{
    if (!Data || !IsEventTypeAndAssetReady()) {
        Info("Battle Pass Data Not Ready!");
        return;
    }
    BattlePassPlayingData& playing = PlayingData();
    // One large gain can pass several levels. With level 0, 7 keys and costs of 3 and then 5, the
    // first round leaves level 1 and 4 keys, and the loop stops because 4 is less than 5.
    while (!IsReachedAllLevel() && playing.Key >= GetKeyRequireNextLevel()) {
        playing.Key -= GetKeyRequireNextLevel();
        ++playing.Level;
    }
    // Keys beyond the last level are dropped and do not pile up.
    if (IsReachedAllLevel())
        playing.Key = 0;
}

bool BaseBattlePass::IsReachedAllLevel(int level) const
{
    // Levels are indexes into Rewards, so five rewards make 4 the last level. PlayingConfig must
    // be set; callers check that first.
    return level >= int(PlayingConfig->EventType->Rewards.size()) - 1;
}

int BaseBattlePass::GetMaxlevel() const
{
    return IsEventTypeAndAssetReady() ? int(PlayingConfig->EventType->Rewards.size()) - 1 : 0;
}

int BaseBattlePass::GetNextLevel() const
{
    if (!Data || !IsEventTypeAndAssetReady()) {
        Error("Error: bp data not ready");
        return -1;
    }
    return IsReachedAllLevel() ? GetMaxlevel() : PlayingData().Level + 1;
}

int BaseBattlePass::GetKeyRequire(int level) const
{
    // Has no readiness check of its own, so the caller must know that a pass is chosen.
    return PlayingConfig->EventType->GetKeyRequireAtLevel(level);
}

int BaseBattlePass::GetKeyRequireNextLevel() const
{
    if (!Data || !IsEventTypeAndAssetReady()) {
        Log::Info("Error: bp data not ready");
        return -1;
    }
    // There is no next level after the last one, so the last reward's cost is given in place of an
    // index past the end.
    return IsReachedAllLevel() ? GetKeyRequireFinalLevel() : GetKeyRequire(PlayingData().Level + 1);
}

int BaseBattlePass::GetKeyRequireFinalLevel() const
{
    if (!Data || !IsEventTypeAndAssetReady() || PlayingConfig->EventType->Rewards.empty())
        return -1;
    return PlayingConfig->EventType->Rewards.back().KeyRequire;
}

TimeSpan BaseBattlePass::GetTimeLeft() const
{
    // Zero stands both for no ready pass and for time run out, so a caller that must tell them
    // apart has to check readiness first.
    return IsEventTypeAndAssetReady() ? PlayingConfig->GetTimeLeft(Now()) : TimeSpan{};
}

int BaseBattlePass::today() const
{
    // The day number that reminders, closed bubbles and the first claim are stored in; -1 without
    // a chosen pass.
    return PlayingConfig ? PlayingConfig->CalculateNDaysPassed(Now()) : -1;
}

int BaseBattlePass::GetNDaysPassed() const
{
    // Stricter than today(): it is also -1 while the pass's assets are not ready.
    return IsEventTypeAndAssetReady() ? today() : -1;
}

float BaseBattlePass::GetPercentNDaysPassed() const
{
    return IsEventTypeAndAssetReady() ? PlayingConfig->CalculatePercentNDaysPassed(Now()) : -1.f;
}

int BaseBattlePass::getNDaySince1stTimeCollectAnyReward() const
{
    if (!Data || !IsEventTypeAndAssetReady())
        return -1;
    return PlayingData().GetNDaySince1stTimeCollectAnyReward(*PlayingConfig, Now());
}

// Rewards and claims.

std::optional<BPRewardConfig> BaseBattlePass::GetReward(int level, bool isPremium, bool isFinal) const
{
    if (!IsEventTypeAndAssetReady())
        return std::nullopt;
    const BPEventType& type = *PlayingConfig->EventType;
    // Comes before the range check because the final reward is asked for with level -1, which that
    // check would refuse.
    if (isFinal)
        return type.FinalPremiumReward;
    if (level < 0 || level >= int(type.Rewards.size()))
        return std::nullopt;
    return type.GetReward(level, isPremium);
}

RewardMap BaseBattlePass::GetUnBoxedRewards(int level, bool isPremium, bool isFinal) const
{
    const std::optional<BPRewardConfig> reward = GetReward(level, isPremium, isFinal);
    return reward ? UnboxRewards(*reward) : RewardMap{};
}

RewardMap BaseBattlePass::UnboxFinalPremiumReward() const
{
    return UnboxRewards(PlayingConfig->EventType->FinalPremiumReward);
}

std::vector<BPRewardConfig> BaseBattlePass::GetTotalRewards(bool unclaimedOnly, bool checkReachedLevel,
                                                            bool addNormalRewards, bool addPremiumRewards,
                                                            bool addFinalPremium, bool checkIsBoughtPremium,
                                                            int customLevel) const
{
    return PlayingData().GetTotalRewards(*PlayingConfig->EventType, unclaimedOnly, checkReachedLevel, addNormalRewards,
                                         addPremiumRewards, addFinalPremium, checkIsBoughtPremium, customLevel);
}

std::vector<BPRewardConfig> BaseBattlePass::GetAllUnclaimedRewards() const
{
    // Every track including the final reward, but only what is unclaimed, within the level reached
    // and, for premium rewards, bought.
    return GetTotalRewards(true, true, true, true, true, true, -1);
}

RewardMap BaseBattlePass::GetAllUnclaimedUnboxedRewards() const
{
    return UnboxRewards(GetAllUnclaimedRewards());
}

RewardMap BaseBattlePass::GetAllPremiumRewards() const
{
    // Ignores level, claims and purchase, and so lists everything the premium track holds, the
    // final reward included.
    return UnboxRewards(GetTotalRewards(false, false, false, true, true, false, -1));
}

RewardMap BaseBattlePass::GetPremiumUnclaimedRewardsToCurrentLevel(bool) const
{
    // Leaves out the purchase check on purpose of its last flags: these are the premium rewards
    // the reached levels would open at once on buying. The argument is not used.
    return UnboxRewards(GetTotalRewards(true, true, false, true, false, false, -1));
}

std::optional<BPRewardConfig> BaseBattlePass::GetLatestUnclaimedReward(int customLevel) const
{
    if (!Data || !IsEventTypeAndAssetReady())
        return std::nullopt;
    // The final reward is left out here and added below only when an ended pass is waiting for it.
    // Being pushed last, it is then the one returned.
    std::vector<BPRewardConfig> list = GetTotalRewards(true, true, true, true, false, true, customLevel);
    if (IsWaitingForClaimFinalPremiumReward())
        list.push_back(PlayingConfig->EventType->FinalPremiumReward);
    // With nothing left to claim, a finished track points at the final reward, and an unfinished
    // one at the last free reward reached, claimed or not.
    if (list.empty()) {
        if (IsReachedAllLevel())
            return PlayingConfig->EventType->FinalPremiumReward;
        list = GetTotalRewards(false, true, true, false, false, false, customLevel);
    }
    if (list.empty())
        return std::nullopt;
    return list.back();
}

std::optional<BPRewardConfig> BaseBattlePass::GetEarliestUnclaimedReward(int customLevel) const
{
    if (!Data || !IsEventTypeAndAssetReady())
        return std::nullopt;
    // Unlike the latest reward, this does not consider the final premium reward, not even in an
    // ended pass.
    const std::vector<BPRewardConfig> open = GetTotalRewards(true, true, true, true, false, true, customLevel);
    if (!open.empty())
        return open.front();
    // Nothing left to claim: the last free reward up to the level, claimed or not.
    const std::vector<BPRewardConfig> reached = GetTotalRewards(false, true, true, false, false, false, customLevel);
    if (reached.empty())
        return std::nullopt;
    return reached.back();
}

bool BaseBattlePass::IsContainsAnyUnclaimedRewards(bool includeFinalPremiumReward, int customLevel) const
{
    // Reads PlayingConfig without a check, so it may only be called once a pass is ready.
    return PlayingData().IsContainsUnclaimedRewards(*PlayingConfig->EventType, includeFinalPremiumReward, customLevel);
}

bool BaseBattlePass::IsRewardAvailableForClaim(int level, bool isPremium, bool isFinal) const
{
    if (!Data || !IsEventTypeAndAssetReady() || (isPremium && !PlayingData().Premium))
        return false;
    // Decided before the level is looked at, since the final reward has no place in the reward
    // list and comes with level -1.
    if (isFinal)
        return PlayingData().Premium && !PlayingData().FinalClaimed;
    if (level < 0 || level >= int(PlayingConfig->EventType->Rewards.size()))
        return false;
    return !PlayingData().IsClaimed(level, isPremium);
}

void BaseBattlePass::ApplyEarnReward(int level, bool isPremium, bool isFinal)
{
    if (!Data || !IsEventTypeAndAssetReady())
        return;
    if (isFinal) {
        if (PlayingData().FinalClaimed)
            Error("error: Final reward already claimed!");
        else
            PlayingData().FinalClaimed = true;
        return;
    }
    // Repeats the claim check, so a level outside the list never reaches the code that writes by
    // index.
    if (IsRewardAvailableForClaim(level, isPremium, false))
        doApplyEarnItem(level, isPremium);
}

bool BaseBattlePass::doApplyEarnItem(int level, bool isPremium)
{
    std::vector<int>& claims = isPremium ? PlayingData().ClaimedPremiums : PlayingData().ClaimedNormals;
    const std::string line = std::string(isPremium ? "True" : "False") + " , iReward " + std::to_string(level);
    if (level < int(claims.size()) && claims[std::size_t(level)] > 0) {
        Info("Already claimed, premium: " + line);
        return false;
    }
    // The list only grows as far as the highest level claimed, and a missing entry counts as
    // unclaimed. With two entries, claiming level 4 makes it five long, with zeros for 2 and 3 and
    // a 1 for 4.
    if (int(claims.size()) <= level)
        claims.resize(std::size_t(level) + 1, 0);
    claims[std::size_t(level)] = 1;
    Info("Apply Claiming, premium: " + line);
    return true;
}

void BaseBattlePass::applyClaimFirstRewardToday()
{
    // -1 means that nothing has been claimed yet. Later claims leave the first day as it is, so
    // the count of days since then keeps its starting point.
    if (Data && IsEventTypeAndAssetReady() && PlayingData().FirstTimeCollectRewardDay == -1)
        PlayingData().FirstTimeCollectRewardDay = today();
}

void BaseBattlePass::ApplyPremium()
{
    if (!Data)
        return;
    // A purchase reported twice changes nothing the second time. The caller does the saving.
    if (PlayingData().Premium) {
        Info("Premium already applied.");
        return;
    }
    PlayingData().Premium = true;
}

void BaseBattlePass::ResetBattlePass()
{
    // Clears only what belongs to one pass. The tutorial flag and its steps lie outside
    // PlayingData, so the next pass does not repeat them. Data must be set.
    Data->PlayingData = BattlePassPlayingData{};
}

// Marks.

void BaseBattlePass::ApplyIntroduced()
{
    if (Data)
        PlayingData().Introduced = true;
}

void BaseBattlePass::ApplyRemindedToday()
{
    if (Data && IsEventTypeAndAssetReady())
        PlayingData().RemindedDay = today();
}

void BaseBattlePass::ApplyBubbleClosedToday()
{
    if (Data && IsEventTypeAndAssetReady())
        PlayingData().BubbleClosedDay = today();
}

void BaseBattlePass::ApplyAnimatedKeyAndLevel()
{
    if (!Data)
        return;
    BattlePassPlayingData& playing = PlayingData();
    // The main screen and the button keep separate pairs of last shown values, as each animates in
    // its own time. Equal values return early, which spares a save.
    if (playing.LastKeyUI == playing.Key && playing.LastLevelUI == playing.Level)
        return;
    playing.LastKeyUI = playing.Key;
    playing.LastLevelUI = playing.Level;
    SaveBattlePassData();
}

void BaseBattlePass::ApplyAnimatedKeyAndLevelButton()
{
    if (!Data)
        return;
    BattlePassPlayingData& playing = PlayingData();
    if (playing.LastKeyBtn == playing.Key && playing.LastLevelBtn == playing.Level)
        return;
    playing.LastKeyBtn = playing.Key;
    playing.LastLevelBtn = playing.Level;
    SaveBattlePassData();
}

void BaseBattlePass::RefreshBattlePassButtonsAnimations()
{
    if (!IsButtonAvailable())
        return;
    const BattlePassPlayingData& playing = PlayingData();
    if (playing.LastKeyBtn == playing.Key && playing.LastLevelBtn == playing.Level)
        return;
    // The old values must go out before the next call overwrites them, or the animation would have
    // the same start and end.
    checkButtonsAnimation(playing.Key, playing.Level, playing.LastKeyBtn, playing.LastLevelBtn);
    ApplyAnimatedKeyAndLevelButton();
}

// The tutorial.

bool BaseBattlePass::IsDoneTutorialStep(int step) const
{
    if (!Data) {
        Info("Data Not Ready!");
        return false;
    }
    const std::vector<int>& steps = Data->TutorialSteps;
    // Steps count from 1 and are stored from 0, so step 3 is entry 2. A step beyond the stored
    // list counts as not done.
    return step >= 1 && step <= int(steps.size()) && steps[std::size_t(step - 1)] > 0;
}

void BaseBattlePass::ApplyDoneTutorialStep(int step)
{
    if (!Data) {
        Info("Data Not Ready!");
        return;
    }
    if (step < 1)
        return;
    if (IsDoneTutorialStep(step)) {
        Error("ERROR: TutorialStep " + std::to_string(step) + " already done!");
        return;
    }
    std::vector<int>& steps = Data->TutorialSteps;
    // Makes room up to this step and leaves any skipped ones at 0, so steps may be finished out of
    // order.
    if (int(steps.size()) < step)
        steps.resize(std::size_t(step), 0);
    steps[std::size_t(step - 1)] = 1;
    trackingTutorialStep(step);
    SaveBattlePassData();
}

void BaseBattlePass::CheckForContinueTutorial()
{
    if (!Data || Data->Tutorial)
        return;
    // Finds the first open step afresh each time, so an interrupted tutorial goes on where it
    // stopped.
    for (int step = 1; step <= tutorialStepCount(); ++step) {
        if (!IsDoneTutorialStep(step)) {
            setUpTutorialStep(step);
            return;
        }
    }
    // Reached only when no step is open. From then on the tutorial methods return early, and
    // CanRemindToday may offer the premium track.
    Data->Tutorial = true;
    SaveBattlePassData();
}

void BaseBattlePass::CheckApplyDoneTutorialStepAndContinueTutorial(int step)
{
    if (!Data || Data->Tutorial)
        return;
    // Checking first lets a screen report its step every time it opens without logging an error
    // for a step already done.
    if (!IsDoneTutorialStep(step))
        ApplyDoneTutorialStep(step);
    CheckForContinueTutorial();
}

void BaseBattlePass::applyDoneTutorial()
{
    // Ends the tutorial without filling in its steps, and does not save.
    if (Data)
        Data->Tutorial = true;
}

// Analytics.

void BaseBattlePass::trackingCollectPass(const BPEvent& event, const std::vector<BPRewardConfig>& rewards, int nDays)
{
    // Reports each reward on its own, so paying out several old rewards at once gives as many
    // records as claiming them one by one.
    for (const BPRewardConfig& reward : rewards)
        trackingCollectPass(event, reward, nDays);
}

void BaseBattlePass::trackingCollectPass(const BPEvent& event, const BPRewardConfig& reward, int nDays)
{
    trackingCollectPass(event, reward.IsFinalPremiumReward, reward.RewardLevel, reward.IsPremium, nDays);
}

} // namespace quorvel::CustomUtils::BattlePass
