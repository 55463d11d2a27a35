/*
 * Runs the daily quests in one of two variants: Var A plays its quests one after another, Var B
 * keeps them all open at once. StartMissionAfterFetch picks the variant from the stored remote
 * value, then CheckStartMission either restores today's set or begins a new one. Play events enter
 * through the Found, Completed and UserBooster methods, which pass them to CurrentMissionSet if
 * quests count at that moment; its hooks bring the results back as progress events. The live state
 * is in CurrentMissionSet and the index fields, and SaveData copies it to Preferences, from which
 * restoring and the cloud record read.
 */
#include "engagement/quests/MissionManager.h"

#include "backend/cloud/GameWrapper.h"
#include "backend/cloud/QuorvelCrossGameData.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/CloudSavePort.h"
#include "game/profile/UserProfile.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

using namespace MissionConfig;

// Without a profile the level reads as 0, so callers need no null check of their own.
int HighestLevel()
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    return profile ? profile->HighestLevel() : 0;
}

DateTime NextMidnight()
{
    return Time::Today().AddDays(1);
}

// Rounds down and not towards zero: 0.4 seconds ahead gives 0, and 0.4 seconds past gives -1.
std::int64_t WholeSecondsTo(DateTime moment)
{
    return static_cast<std::int64_t>(std::floor((moment - Time::Now()).TotalSeconds()));
}

// A stored number outside the range is moved to its nearest end, so a damaged preference cannot
// become a status that does not exist.
MissionStatus StatusOf(int stored)
{
    return MissionStatus(std::clamp(stored, int(MissionStatus::Todo), int(MissionStatus::Collected)));
}

} // namespace

void MissionManager::OnRegistered()
{
    timeResetMission = NextMidnight();
    GameE().GameStart.Add(*this, [this](int level) { HandleCheckMissionFirstTrigger(level); });
    ServiceE().OnRemoteConfigFetched.Add(*this, [this] { HandleFetchedRemoteConfigDone(); });
    // Set once here: InitGlobal and BuildSet replace the items and the index but not the hooks, so
    // these survive each change of set.
    CurrentMissionSet.Hooks = {.onDone = [this] { OnQuestDone(); }, .onStep = [this] { OnQuestStep(); }};
    // Every checkpoint keeps the day's progress with what earned it: a won level is not kept without its quest steps.
    Saves::AddStep(*this, [this] {
        if (!IsDuplicate())
            SaveData();
    });
    // The name "Quest" must match the one passed to the uploads in OnAppPause and OnAppQuit. Build
    // gives no record while no quest is running or when the JSON does not parse, and Apply ignores
    // a record it cannot read, which leaves the local day as it was.
    RegisterCloudSavePart(*this, "Quest",
                          {.Build = [this]() -> std::optional<Json> {
                               const std::optional<QCDailyQuestData> record = GetDataQuestSaveCloud();
                               if (!record)
                                   return std::nullopt;
                               Result<Json> json = Json::Parse(ToJson(*record));
                               return json ? std::optional(*json) : std::nullopt;
                           },
                           .Apply =
                               [this](const Json& record) {
                                   // The day is rebuilt once everything is applied, by the cloud save.
                                   if (Result<QCDailyQuestData> read = FromJsonValue<QCDailyQuestData>(record))
                                       SetDataQuetCloud(*read);
                               }});
}

void MissionManager::OnStart()
{
    StartMissionAfterFetch();
}

// The fetched value is only stored here. A running day keeps its variant, and the new value takes
// effect at the next StartMissionAfterFetch.
void MissionManager::HandleFetchedRemoteConfigDone()
{
    const auto value = static_cast<int>(ServiceE().FBGetRemoteConfigData(RemoteKey).LongValue);
    Preferences::SetInt(RemoteMissionVar, value);
    constexpr const char* properties[] = {"gameplay_control", "daily_mission_a", "daily_mission_b"};
    // The bounds protect the three-entry array: 0 to 2 set a property, while values such as 4 or
    // 5, which StartMissionAfterFetch also accepts, leave it unchanged.
    if (value >= 0 && value <= 2)
        ServiceE().SetUserProperty(GameSettings::UserProperty_Experiment_Id, properties[value]);
}

bool MissionManager::IsNoResetQuest(int currentQuest, int remoteQuest)
{
    return currentQuest == remoteQuest || (currentQuest == 1 && remoteQuest == 4) ||
           (currentQuest == 2 && remoteQuest == 5);
}

// Clearing the start date is what makes CheckStartMission treat the next start as a first one, so
// the set index of 0 is played and not stepped past.
void MissionManager::ResetAllDataInCurrentVariant()
{
    indexMissionSet = 0;
    indexMissionQuest = 0;
    Preferences::SetInt(CurrentMissionSetIndexKey, 0);
    Preferences::SetInt(CurrentMissionIndexKey, 0);
    Preferences::SetInt(CurrentMissionValueVarAKey, 0);
    Preferences::SetString(DateTimeStartMissionKey, "");
}

// Compares the variant the stored day was begun with to the latest remote one, keeps or resets the
// day accordingly, and then starts it. It can run more than once per session: OnStart calls it,
// and so does reaching the unlock level.
void MissionManager::StartMissionAfterFetch()
{
    const int stored = Preferences::GetInt(CurrentMissionKey);
    const int remote = Preferences::GetInt(RemoteMissionVar);
    int value = remote;
    if (stored == remote) {
        value = stored;
    } else if ((stored == 2 && remote == 5) || (stored == 1 && remote == 4)) {
        // 1 and 4 select the same quests, as do 2 and 5, so a stored 1 with a remote 4 keeps its
        // progress. This holds in one direction: a stored 4 with a remote 1 falls through to the
        // reset below.
        value = stored;
    } else {
        // The reset has to come before CheckStartMission, which reads the start date and indexes
        // it clears.
        ResetAllDataInCurrentVariant();
        Preferences::SetInt(CurrentMissionKey, remote);
    }
    switch (value) {
    case 0:
    case 3: currentMissionType = MissionType::None; break;
    case 1:
    case 4: currentMissionType = MissionType::Var_A_Consecutive; break;
    case 2:
    case 5: currentMissionType = MissionType::Var_B_Overlapping; break;
    // An unlisted value leaves currentMissionType as it was.
    default: break;
    }
    if (currentMissionType == MissionType::None) {
        isMissionRunning = false;
    } else {
        // Old items are cleared first, since CheckStartMission may return without building a set,
        // and a leftover one would then still be there to read.
        InitGlobal();
        CheckStartMission();
    }
    // Both notifications wait for a listener on InitMissionDone; without one the progress bar is
    // not updated here either.
    if (IsMissionRunning() && GameE().InitMissionDone.HasHandlers()) {
        GameE().InitMissionDone();
        UpdateMissionProgressBar(false);
    }
}

// Has three outcomes: too low a level stops the quests, a start date of today restores the day,
// and anything else begins a new set. An empty date marks the very first set, while an old or
// unreadable one moves on to the next set.
void MissionManager::CheckStartMission()
{
    isRenewMission = false;
    if (HighestLevel() < MissionLevelUnlocked) {
        isMissionRunning = false;
        return;
    }
    const std::string started = Preferences::GetString(DateTimeStartMissionKey);
    if (started.empty()) {
        isRenewMission = true;
        isFirstTimeTriggerMission = true;
        TriggerNewMissionSet();
        return;
    }
    const std::optional<DateTime> date = DateTime::Parse(started);
    // Calendar days are compared, not elapsed time: a set begun at 23:50 is already out of date at
    // 00:05.
    if (date && *date != DateTime{} && date->Date() == Time::Today())
        return CheckMissionStatusFirstTime();
    isRenewMission = true;
    TriggerNewMissionSet();
}

void MissionManager::InitGlobal()
{
    MissionSetConfigInstance = {};
    CurrentMissionSet.MissionItems.clear();
    CurrentMissionSet.IndexCurrentQuest = 0;
}

// Despite its name this restores a day that has already begun; new sets go through
// TriggerNewMissionSet.
void MissionManager::CheckMissionStatusFirstTime()
{
    if (currentMissionType == MissionType::Var_A_Consecutive)
        CheckMissionStatusVarA();
    else
        CheckMissionStatusVarB();
}

// Returns false and leaves the previous items in place when the config has no set for the index.
// On success the current quest goes back to 0, so a caller that restores a position must set it
// afterwards.
bool MissionManager::BuildSet(int index)
{
    std::optional<MissionSet> built = currentMissionType == MissionType::Var_A_Consecutive
                                          ? MissionSetConfigInstance.GetMissionConfigVarA(index)
                                          : MissionSetConfigInstance.GetMissionConfigVarBVersion2(index);
    if (!built)
        return false;
    CurrentMissionSet.MissionItems = std::move(built->MissionItems);
    CurrentMissionSet.IndexCurrentQuest = 0;
    return true;
}

void MissionManager::SetStatusesByPosition()
{
    const int current = CurrentMissionSet.IndexCurrentQuest;
    for (int i = 0; i < int(CurrentMissionSet.MissionItems.size()); ++i)
        CurrentMissionSet.MissionItems[std::size_t(i)]->Status =
            i < current ? MissionStatus::Done : (i == current ? MissionStatus::Inprocess : MissionStatus::Todo);
}

void MissionManager::CheckMissionStatusVarA()
{
    // A stored index that no play could give, as from a hand-edited or older save, is brought into the table.
    indexMissionSet = std::clamp(Preferences::GetInt(CurrentMissionSetIndexKey), 0, TotalMissionSetVarA - 1);
    indexMissionQuest = std::max(Preferences::GetInt(CurrentMissionIndexKey), 0);
    const int value = std::max(Preferences::GetInt(CurrentMissionValueVarAKey), 0);
    // SetupNextQuestVarA stores an index equal to the daily total after the last quest. With 3
    // quests a day, a stored 3 means the day is finished, so no set is built.
    if (indexMissionQuest >= TotalMissionPerDayVarA) {
        isMissionRunning = false;
        return;
    }
    BuildSet(indexMissionSet);
    // Must follow BuildSet, which puts the index back to 0; the stored value would otherwise go to
    // the first quest.
    CurrentMissionSet.IndexCurrentQuest = indexMissionQuest;
    isMissionRunning = true;
    if (MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA())
        current->SetCurrentValue(value);
    SetStatusesByPosition();
}

void MissionManager::CheckMissionStatusVarB()
{
    indexMissionSet = std::clamp(Preferences::GetInt(CurrentMissionSetIndexKey), 0, TotalMissionSetVarB - 1);
    BuildSet(indexMissionSet);
    InitDataVarB(false);
    // The count reads the statuses that InitDataVarB has just restored. Once all of the day's
    // quests are collected, nothing is left to run.
    isMissionRunning = GetTotalMissionCollected() < TotalMissionPerDayVarB;
}

// Fills the built Var B items from the two stored lists. For a restored day it loads values and
// statuses; for a new set it first reports the old set's unclaimed rewards, then starts each item
// at zero.
void MissionManager::InitDataVarB(bool isNewSet)
{
    const std::vector<int> values = MissionUtils<int>::LoadPlayerPrefsToList(MissionValueVarBKey);
    const std::vector<int> statuses = MissionUtils<int>::LoadPlayerPrefsToList(MissionValueCollectedVarBKey);
    // Both lists must cover a full day. If either is missing or short, as before the first save,
    // the items stay as BuildSet made them and the date below is not written.
    if (values.size() < std::size_t(TotalMissionPerDayVarB) || statuses.size() < std::size_t(TotalMissionPerDayVarB))
        return;
    // Read before it is overwritten at the end: this is the day on which the outgoing set was
    // begun.
    std::string date = Preferences::GetString(DateEndQuestNoClaimKey);
    if (date.empty())
        date = "Unknow";
    for (std::size_t i = 0; i < CurrentMissionSet.MissionItems.size() && i < values.size(); ++i) {
        MissionItem& item = *CurrentMissionSet.MissionItems[i];
        if (isNewSet) {
            // The stored statuses still belong to the outgoing set here, because SaveData runs
            // later in TriggerNewMissionSet. Done without Collected means a reward was earned but
            // not claimed.
            if (StatusOf(statuses[i]) == MissionStatus::Done)
                TrackingEndQuestNoClaim(int(i), indexPreviousMissionSet, date);
            item.SetCurrentValue(0);
            item.Status = MissionStatus::Inprocess;
        } else {
            item.Status = StatusOf(statuses[i]);
            item.LoadCurrentValue(std::max(values[i], 0));
        }
    }
    if (isNewSet) {
        const DateTime today = Time::Today();
        // Month and day are padded to two digits, so 7 March ends in 0307.
        Preferences::SetString(DateEndQuestNoClaimKey,
                               fmt::format("{}{:02}{:02}", today.Year(), today.Month(), today.Day()));
    }
}

// Begins the next set for the current variant and saves it. The variant methods rely on the
// preferences still holding the previous set, so SaveData has to come after them.
void MissionManager::TriggerNewMissionSet()
{
    Preferences::SetString(MissionUseBoosterLevelKey, "");
    // Makes the next opening of the Var A panel report the start of a quest; ShowPanelVarA sets it
    // back to 0.
    Preferences::SetInt(MissionTrackingResetKey, 1);
    if (currentMissionType == MissionType::Var_B_Overlapping)
        TriggerNewMissionSetVarB(isFirstTimeTriggerMission);
    else
        TriggerNewMissionSetVarA(isFirstTimeTriggerMission);
    // Whichever variant began it, the first set is played once.
    isFirstTimeTriggerMission = false;
    // The start date, the set and its values are one record: a crash must not keep the date of a new day with
    // yesterday's statuses.
    SaveData();
    Saves::RequestCheckpoint();
}

void MissionManager::TriggerNewMissionSetVarA(bool isFirstTime)
{
    isMissionRunning = true;
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    // A first set starts from the stored indexes, which ResetAllDataInCurrentVariant sets to 0,
    // and keeps any stored value; later sets step forward and start from nothing.
    if (isFirstTime) {
        indexMissionSet = std::clamp(Preferences::GetInt(CurrentMissionSetIndexKey), 0, TotalMissionSetVarA - 1);
        indexMissionQuest = std::clamp(Preferences::GetInt(CurrentMissionIndexKey), 0, TotalMissionPerDayVarA - 1);
        BuildSet(indexMissionSet);
        CurrentMissionSet.IndexCurrentQuest = indexMissionQuest;
        if (MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA())
            current->SetCurrentValue(std::max(Preferences::GetInt(CurrentMissionValueVarAKey), 0));
        SetStatusesByPosition();
        // The exchange uses up the flag, so the panel opens by itself when the unlock level has
        // just been reached and not at other first starts.
        if (std::exchange(isFirstTimeReachLevelUnlock, false))
            OpenUIMissionPanelVarA(false, {});
    } else {
        int index = Preferences::GetInt(CurrentMissionSetIndexKey) + 1;
        // Wraps to 1 and not to 0, which keeps set 0 for the first time. With 10 sets, index 9
        // gives 10 and becomes 1.
        if (index >= TotalMissionSetVarA || index < 0)
            index = 1;
        indexMissionSet = index;
        indexMissionQuest = 0;
        BuildSet(indexMissionSet);
        CurrentMissionSet.IndexCurrentQuest = 0;
        if (MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA())
            current->SetCurrentValue(0);
        SetStatusesByPosition();
    }
    Preferences::SetInt(CurrentMissionSetIndexKey, indexMissionSet);
}

void MissionManager::TriggerNewMissionSetVarB(bool isFirstTime)
{
    isMissionRunning = true;
    Preferences::SetString(DateTimeStartMissionKey, Time::Now().ToString());
    int index = 0;
    if (!isFirstTime) {
        const int previous = std::clamp(Preferences::GetInt(CurrentMissionSetIndexKey), 0, TotalMissionSetVarB - 1);
        // InitDataVarB reports unclaimed rewards under this index, so it is set before that call,
        // while indexMissionSet moves on to the new set.
        indexPreviousMissionSet = previous;
        // Uses the same wrap as Var A: with 10 sets, 8 leads to 9, and 9 leads to 1.
        index = previous + 1 < TotalMissionSetVarB ? previous + 1 : 1;
    }
    indexMissionSet = index;
    BuildSet(indexMissionSet);
    Preferences::SetInt(CurrentMissionSetIndexKey, indexMissionSet);
    InitDataVarB(true);
}

// Runs at each level start. It begins the quests when the unlock level is reached for the first
// time, and it is also where Var A changes its set after the countdown; Var B does that in
// OnUpdate.
void MissionManager::HandleCheckMissionFirstTrigger(int level)
{
    // The check on the highest level keeps a later replay of the unlock level from starting the
    // quests again.
    if (level == MissionLevelUnlocked && HighestLevel() <= MissionLevelUnlocked) {
        isFirstTimeReachLevelUnlock = true;
        StartMissionAfterFetch();
        // The panel belongs to this start only: a day restored here leaves nothing to open at a later first set.
        isFirstTimeReachLevelUnlock = false;
    }
    if (IsMissionRunning() && currentMissionType == MissionType::Var_A_Consecutive && IsCountdownDone()) {
        UpdateDateTimeReSetMission();
        TriggerNewMissionSet();
    }
}

bool MissionManager::IsCountdownDone() const
{
    return WholeSecondsTo(timeResetMission) <= 0;
}

void MissionManager::UpdateDateTimeReSetMission()
{
    timeResetMission = timeResetMission.AddDays(1);
}

void MissionManager::OnUpdate()
{
    // Tests the field and not IsMissionRunning(), so the day also turns over while an older level
    // is being played.
    if (!isMissionRunning || currentMissionType != MissionType::Var_B_Overlapping)
        return;
    if (WholeSecondsTo(timeResetMission) > 0)
        return;
    // Past midnight the next one is the end of the new day, however long the game was away.
    timeResetMission = NextMidnight();
    TriggerNewMissionSet();
    // Sent after the new set is in place, so listeners that query the manager see the new day.
    GameE().ResetMission();
}

// Narrower than the isMissionRunning field: it is also false while the player is on a level below
// the highest. With a highest level of 30, playing level 12 gives false although the day goes on.
// Queries and events use this method; SaveData uses the field.
bool MissionManager::IsMissionRunning() const
{
    const Ref<UserProfile> profile = UserProfile::Instance();
    return isMissionRunning && profile && profile->CurrentLevel() >= profile->HighestLevel();
}

// The gate for most play events. It needs a GameCore that is not replaying a level as well as a
// running mission, so an event without a core is dropped.
bool MissionManager::Counts() const
{
    const Ref<GameCore> core = GameCore::Instance();
    return core && !core->IsReplayLevel() && IsMissionRunning();
}

void MissionManager::FoundWords(const std::string& word, WordType type)
{
    if (Counts())
        CurrentMissionSet.FoundWords(word, type, currentMissionType);
}

void MissionManager::FoundWordsInRows()
{
    if (Counts())
        CurrentMissionSet.FoundWordsInRows(currentMissionType);
}

void MissionManager::FoundWordsInCol()
{
    if (Counts())
        CurrentMissionSet.FoundWordsInCol(currentMissionType);
}

void MissionManager::WordContainsAllLeters()
{
    if (Counts())
        CurrentMissionSet.WordContainsAllLeters(currentMissionType);
}

// Checks IsMissionRunning and not Counts, so it needs no GameCore.
void MissionManager::FoundDailyPuzzleWord()
{
    if (IsMissionRunning())
        CurrentMissionSet.FoundWordsDailyPuzzle(currentMissionType);
}

void MissionManager::FoundButterflyDailyPuzzle()
{
    if (Counts())
        CurrentMissionSet.FoundButterflyDailyPuzzle(currentMissionType);
}

void MissionManager::UserBooster(int level)
{
    // The level passed in is checked as well: with a highest level of 30, a booster on level 29
    // does not count and one on level 30 does.
    if (Counts() && level >= HighestLevel())
        CurrentMissionSet.UserBooster(level, currentMissionType);
}

void MissionManager::CompletedLevelNoMistake()
{
    if (Counts())
        CurrentMissionSet.CompletedLevelNoMistake(currentMissionType);
}

void MissionManager::CompletedLevels(int level)
{
    // The same limit as for boosters, so finishing a level below the highest earns no quest
    // progress.
    if (Counts() && level >= HighestLevel())
        CurrentMissionSet.CompletedLevels(level, currentMissionType);
}

// Settles the current Var A quest once a game ends. Nothing happens unless the set reports it
// completed.
void MissionManager::CheckMissionStatusGameOverVarA()
{
    if (!IsMissionRunning() || currentMissionType == MissionType::Var_B_Overlapping)
        return;
    if (!CurrentMissionSet.IsMissionCompleted())
        return;
    UpdateMissionProgressBar(false);
    // IsQuestMissionVarADone reads this status, and through it ShowPanelVarA knows to show the
    // reward, so it is set before the reward is offered.
    if (MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA())
        current->Status = MissionStatus::Done;
    OfferRewardVarA();
}

void MissionManager::OnQuestDone()
{
    // Passing false updates the bar in both variants, since a finished quest moves it in each.
    UpdateMissionProgressBar(false);
    TrackingTutorialQuest("daily_quest_complete", DailyQuestCompleteKey);
    SetupTutorialVarBCompleted();
}

void MissionManager::OnQuestStep()
{
    // Passing true limits the update to Var A. The Var B bar counts finished quests, so a single
    // step would not move it.
    UpdateMissionProgressBar(true);
    GameE().MissionUpdateStats();
}

// Gives a fraction for the progress bar: the current quest's value in Var A, the share of finished
// quests in Var B. A Var A value of 3 out of 12 gives 0.25. No running mission, no current quest
// or a maximum of 0 gives 0, which also avoids a division by zero.
float MissionManager::GetProgressMission() const
{
    if (!IsMissionRunning())
        return 0;
    if (currentMissionType == MissionType::Var_A_Consecutive) {
        const MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA();
        return current && current->MaxValue > 0 ? float(current->CurrentValue()) / float(current->MaxValue) : 0;
    }
    // Collected counts along with Done, so claiming a reward does not move the bar back. With 4
    // quests a day, one Done and one Collected give 0.5.
    const auto finished = std::ranges::count_if(CurrentMissionSet.MissionItems, [](const auto& item) {
        return item->Status == MissionStatus::Done || item->Status == MissionStatus::Collected;
    });
    return float(finished) / float(TotalMissionPerDayVarB);
}

// Uses the same counts as GetProgressMission, so text and bar agree; it is empty when no mission
// is running.
std::string MissionManager::GetTextProgressMission() const
{
    if (!IsMissionRunning())
        return {};
    if (currentMissionType == MissionType::Var_A_Consecutive) {
        const MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA();
        return current ? fmt::format("{}/{}", current->CurrentValue(), current->MaxValue) : std::string{};
    }
    const auto finished = std::ranges::count_if(CurrentMissionSet.MissionItems, [](const auto& item) {
        return item->Status == MissionStatus::Done || item->Status == MissionStatus::Collected;
    });
    return fmt::format("{}/{}", finished, TotalMissionPerDayVarB);
}

// Null in Var B, where no single quest is the current one, so callers must check the result.
MissionItem* MissionManager::GetCurrentQuestMission() const
{
    return currentMissionType == MissionType::Var_A_Consecutive ? CurrentMissionSet.GetCurrentQuestVarA() : nullptr;
}

// Gives -1 for Var B, which has no position in a chain.
int MissionManager::GetIndexMissionVarA() const
{
    return currentMissionType == MissionType::Var_B_Overlapping ? -1 : CurrentMissionSet.IndexCurrentQuest;
}

QuestType MissionManager::GetMissionType() const
{
    return IsMissionRunning() ? CurrentMissionSet.GetCurrentQuestType() : QuestType::None;
}

bool MissionManager::IsQuestAnswerRowOrCol() const
{
    if (!IsMissionRunning())
        return false;
    // All Var B quests are open together, so this answers true without looking at which types the
    // set contains.
    if (currentMissionType == MissionType::Var_B_Overlapping)
        return true;
    const QuestType current = CurrentMissionSet.GetCurrentQuestType();
    return current == QuestType::Answers_row || current == QuestType::Answers_col;
}

bool MissionManager::IsQuestMissionVarADone() const
{
    const MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA();
    return IsMissionRunning() && current && current->Status == MissionStatus::Done;
}

// Looks for Done, which means finished but not yet Collected. It does not ask whether a mission is
// running, so a waiting reward is also found during a replay.
bool MissionManager::IsAvailableMissionCollect() const
{
    return std::ranges::any_of(CurrentMissionSet.MissionItems,
                               [](const auto& item) { return item->Status == MissionStatus::Done; });
}

int MissionManager::GetTotalMissionCollected() const
{
    return int(std::ranges::count_if(CurrentMissionSet.MissionItems,
                                     [](const auto& item) { return item->Status == MissionStatus::Collected; }));
}

// Moves Var A to its next quest after the current one is claimed. The two indexes are raised
// together, because one is saved and reported while the other selects the live item.
void MissionManager::SetupNextQuestVarA()
{
    // Reported first: it needs the old index, and it sends nothing once isMissionRunning is false.
    TrackingEndQuest(indexMissionQuest);
    ++indexMissionQuest;
    ++CurrentMissionSet.IndexCurrentQuest;
    // Written directly, because after the last quest SaveData returns early and would not store
    // the final index that marks the day as finished.
    Preferences::SetInt(CurrentMissionIndexKey, indexMissionQuest);
    Preferences::SetInt(CurrentMissionValueVarAKey, 0);
    if (indexMissionQuest < TotalMissionPerDayVarA) {
        SetStatusesByPosition();
        TrackingStartQuestVarA();
    } else {
        isMissionRunning = false;
    }
    Saves::RequestCheckpoint();
}

// Marks a Var B reward as claimed and ignores a row outside the set. The row's status is not
// checked, so the caller must pass a finished quest.
void MissionManager::CollectQuestVarB(int row)
{
    if (row < 0 || row >= int(CurrentMissionSet.MissionItems.size()))
        return;
    CurrentMissionSet.MissionItems[std::size_t(row)]->Status = MissionStatus::Collected;
    TrackingEndQuest(row);
    // Saved before listeners are told, so whatever they do next starts from a stored claim.
    SaveData();
    Saves::RequestCheckpoint();
    GameE().ChangeStatusMissionItem();
}

// The flag marks an update caused by a single step, which is ignored outside Var A.
void MissionManager::UpdateMissionProgressBar(bool isUpdateStepVarA)
{
    if ((isUpdateStepVarA && currentMissionType != MissionType::Var_A_Consecutive) || !IsMissionRunning())
        return;
    GameE().UpdateMissionProgressBar(GetProgressMission());
}

void MissionManager::SaveData()
{
    // Also while an older level is replayed, when nothing counts but the day's state must still be kept.
    if (!isMissionRunning || CurrentMissionSet.MissionItems.empty())
        return;
    Preferences::SetInt(CurrentMissionSetIndexKey, indexMissionSet);
    Preferences::SetInt(CurrentMissionIndexKey, indexMissionQuest);
    if (currentMissionType == MissionType::Var_A_Consecutive) {
        if (const MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA())
            Preferences::SetInt(CurrentMissionValueVarAKey, current->CurrentValue());
    } else if (currentMissionType == MissionType::Var_B_Overlapping) {
        // The two lists run in parallel by item position, and InitDataVarB reads them back in the
        // same order.
        std::vector<int> values;
        std::vector<int> statuses;
        for (const auto& item : CurrentMissionSet.MissionItems) {
            values.push_back(item->CurrentValue());
            statuses.push_back(int(item->Status));
        }
        MissionUtils<int>::SaveListToPlayerPrefs(MissionValueVarBKey, values);
        MissionUtils<int>::SaveListToPlayerPrefs(MissionValueCollectedVarBKey, statuses);
    }
}

std::optional<QCDailyQuestData> MissionManager::GetDataQuestSaveCloud()
{
    // Must come first, since the Var B lists below are read back from the preferences. It also
    // saves when the next check then returns no record, as during a replay.
    SaveData();
    if (!IsMissionRunning())
        return std::nullopt;
    QCDailyQuestData data;
    data.CurrentMissionType = int(currentMissionType);
    data.IndexMissionSet = indexMissionSet;
    data.IndexMissionQuest = indexMissionQuest;
    if (const MissionItem* current = CurrentMissionSet.GetCurrentQuestVarA())
        data.CurrentVarAValue = current->CurrentValue();
    data.CurrentVarBValue = Preferences::GetString(MissionValueVarBKey);
    data.CollectedVarBValue = Preferences::GetString(MissionValueCollectedVarBKey);
    data.DateStartQuest = Preferences::GetString(DateTimeStartMissionKey);
    data.RemoteMissionVar = Preferences::GetInt(RemoteMissionVar);
    return data;
}

// Writes a cloud record over the local preferences, from which a later start rebuilds the day. The
// variant and the remote value are stored together, so StartMissionAfterFetch can compare them as
// it does for a local day.
void MissionManager::SetDataQuetCloud(const QCDailyQuestData& data)
{
    currentMissionType = MissionType(std::clamp(data.CurrentMissionType, 0, 2));
    Preferences::SetInt(CurrentMissionSetIndexKey, data.IndexMissionSet);
    Preferences::SetInt(CurrentMissionIndexKey, data.IndexMissionQuest);
    Preferences::SetInt(CurrentMissionValueVarAKey, data.CurrentVarAValue);
    Preferences::SetString(MissionValueVarBKey, data.CurrentVarBValue);
    Preferences::SetString(MissionValueCollectedVarBKey, data.CollectedVarBValue);
    Preferences::SetString(DateTimeStartMissionKey, data.DateStartQuest);
    Preferences::SetInt(RemoteMissionVar, data.RemoteMissionVar);
    Preferences::SetInt(CurrentMissionKey, data.CurrentMissionType);
    // Items that are already built are refreshed at once from the lists written above. Without
    // items there is nothing to fill, and the next start reads the lists.
    if (currentMissionType == MissionType::Var_B_Overlapping && !CurrentMissionSet.MissionItems.empty())
        InitDataVarB(false);
}

bool MissionManager::CanOpenPanelVarA() const
{
    return currentMissionType == MissionType::Var_A_Consecutive && IsMissionRunning() &&
           UIWrapper::HasView(UIType::UIMissionPanelVarA);
}

// Opens the Var A panel through the popup queue. The callback also runs when the panel cannot
// open, so a caller waiting to continue is not left hanging.
void MissionManager::OpenUIMissionPanelVarA(bool isShowReward, Action callBack)
{
    if (!CanOpenPanelVarA()) {
        Run(callBack);
        return;
    }
    // The panel is one of the popup queue's flows, so that nothing the queue brings meanwhile, such as the
    // notification prompt of a level's start, is drawn over it. Within the quests' own flow it opens at once.
    const Ref<SequenceFunctionMgr> queue = SequenceFunctionMgr::Instance();
    if (!queue || queue->IsRunningFunc(SeqFuncType::Mission))
        return ShowPanelVarA(isShowReward, std::move(callBack));
    queue->OpenFunction(
        SeqFuncType::Mission,
        [this, isShowReward, callBack = std::move(callBack)]() mutable {
            // The wrapped callback ends the queue entry after the caller's own work. ShowPanelVarA
            // runs it even if the panel can no longer open, so the entry does not block the queue.
            ShowPanelVarA(isShowReward, [callBack = std::move(callBack)] {
                Run(callBack);
                SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::Mission);
            });
        },
        true);
}

void MissionManager::ShowPanelVarA(bool isShowReward, Action callBack)
{
    // A panel that waited in the queue finds the day as it is when its turn comes.
    if (!CanOpenPanelVarA()) {
        Run(callBack);
        return;
    }
    // Set by TriggerNewMissionSet, so the first panel of a new set reports the quest's start and
    // reopening it does not.
    if (Preferences::GetInt(MissionTrackingResetKey) > 0) {
        Preferences::SetInt(MissionTrackingResetKey, 0);
        TrackingStartQuestVarA();
    }
    if (Preferences::GetInt(FirstTimeOpenUIMissionVarAKey) <= 0) {
        Preferences::SetInt(FirstTimeOpenUIMissionVarAKey, 1);
        GameE().TutorialDynamicStep(HighestLevel(), "daily_quest_first_open");
    }
    // A finished quest is claimed where the panel opens: otherwise nothing would ever offer its reward.
    UIWrapper::OpenUI(UIType::UIMissionPanelVarA, {isShowReward || IsQuestMissionVarADone(), std::move(callBack)});
}

// Sends a tutorial step once per key; the stored flag keeps later calls silent, also after a
// restart.
void MissionManager::TrackingTutorialQuest(const std::string& step, const std::string& key)
{
    if (Preferences::GetInt(key) > 0)
        return;
    GameE().TutorialDynamicStep(HighestLevel(), step);
    Preferences::SetInt(key, 1);
}

void MissionManager::TrackingStartQuestVarA()
{
    const Ref<GameCore> core = GameCore::Instance();
    // A missing GameCore does not prevent the report, unlike in Counts; a replay does.
    if ((core && core->IsReplayLevel()) || !IsMissionRunning())
        return;
    GameE().StartQuest(indexMissionQuest, indexMissionSet);
}

void MissionManager::TrackingStartQuestVarB()
{
    if (!IsMissionRunning())
        return;
    // All quests of the day begin together in Var B, so each one is reported.
    for (int i = 0; i < TotalMissionPerDayVarB; ++i)
        GameE().StartQuest(i, indexMissionSet);
}

void MissionManager::TrackingEndQuest(int questID)
{
    if (IsMissionRunning())
        GameE().EndQuest(questID, indexMissionSet);
}

// Has no running check, because it reports on the set that has just been replaced.
void MissionManager::TrackingEndQuestNoClaim(int questID, int setID, const std::string& date)
{
    GameE().EndQuestNoClaim(questID, setID, date);
}

void MissionManager::OnAppPause(bool paused)
{
    if (!paused)
        return;
    // Saved on the way to the background, before the upload, so the local copy is current whether
    // or not a cloud record can be built.
    SaveData();
    Port<CloudSavePort>().UploadDataToCloudApplicationPause({"Quest"});
}

void MissionManager::OnAppQuit()
{
    SaveData();
    Port<CloudSavePort>().UploadDataToCloudApplicationQuitForEditor({"Quest"});
}

void MissionManager::OnDestroyed()
{
    // A duplicate instance must not write its own state over that of the registered one.
    if (!IsDuplicate())
        SaveData();
}

} // namespace quorvel
