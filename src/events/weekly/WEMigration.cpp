/*
 * Turns the older preference keys and mole save into one WEData record. State from the old cloud
 * records is written into the same keys by WriteOldCloudToPrefs, so it has to run before
 * applyFromOldPrefsData reads them. loadMoleDataSaveOld supplies the optional save that fills the
 * spin and token fields of a mole event. Tutorial marks are taken over whether or not an event is
 * running, progress only when the stored start date is that of the running event.
 */
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "events/weekly/WEManager.h"
#include "utils/files/FileUtils.h"

// The older version kept the weekly event in preference keys and in a mole save of its own; its state is taken over
// once, into the record.
namespace quorvel {
namespace {

int Int(std::string_view key)
{
    return Preferences::GetInt(key);
}

void AddIfSet(std::vector<std::string>& list, std::string_view key, const char* stored)
{
    if (Int(key) > 0)
        list.emplace_back(stored);
}

} // namespace

// No text and a text that does not read give the same empty result. applyFromOldPrefsData accepts
// that and leaves the fields it would take from the save at their defaults.
std::optional<OldMoleDataSave> WEManager::loadMoleDataSaveOld()
{
    const std::string file = std::string(FileMoleDataSave) + ".save";
    const std::optional<std::string> text = CustomUtils::FileUtils::LoadFile_useBinaryFormatter(file);
    if (!text)
        return std::nullopt;
    Result<OldMoleDataSave> read = FromJson<OldMoleDataSave>(*text);
    return read ? std::optional(*std::move(read)) : std::nullopt;
}

// MoleDataSave inside the mole block gets no key here, so it can reach applyFromOldPrefsData only
// as its argument.
void WEManager::WriteOldCloudToPrefs(const OldQCWeeklyEventData& block, const OldQCMoleEventData& mole)
{
    Preferences::SetString(KeyBlockLatestDate, block.LastDate);
    Preferences::SetInt(KeyBlockMilestones, block.Milestone);
    Preferences::SetInt(KeyBlockProgress, block.Progress);
    Preferences::SetInt(KeyBlockReset, block.ResetTimes);
    Preferences::SetInt(KeyX2RewardTimes, block.X2RewardTimes);
    Preferences::SetInt(KeyBlockTutorialView, block.PopupTut);
    Preferences::SetInt(KeyBlockTutorialProgressView, block.TutProgress);
    Preferences::SetInt(KeyBlockTutorialRewardReceive, block.TutReceived);
    // Stored as 1 or 0 because the reading side counts a key as set when its integer is above 0.
    Preferences::SetInt(KeyIsDoneShowTutorial, mole.IsDoneTutorial ? 1 : 0);
    Preferences::SetString(KeyDatetimeStartWeeklyEvent, mole.DateStartEvent);
    Preferences::SetInt(KeyNumberEventCompleted, mole.NumberEventCompleted);
    Preferences::SetInt(KeyNumberEventProcess, mole.NumberEventProcess);
    Preferences::SetInt(KeyNumberTokenCollectedInLevel, mole.NumberTokenCollectedInLevel);
    Preferences::SetInt(KeyTutorialPopup, mole.TutorialPopupFirstEvent);
}

// An empty result means that an exception was caught; a filled one may carry tutorial marks and no
// progress. Version is not set here and stays 0.
std::optional<WEData> WEManager::applyFromOldPrefsData(const std::optional<OldMoleDataSave>& oldMoleSave) const
{
    try {
        WEData data;
        data.IsDoneMoleTutorial = Int(KeyIsDoneShowTutorial) > 0;
        AddIfSet(data.BlockDynamics, KeyBlockTutorialView, "tutoview");
        AddIfSet(data.BlockDynamics, KeyBlockTutorialProgressView, "progressview");
        AddIfSet(data.BlockDynamics, KeyBlockTutorialRewardReceive, "rewardreceive");
        AddIfSet(data.BlockDynamics, KeyBlockTutorialComplete, "complete");
        AddIfSet(data.BlockDynamics, KeyBlockTutorialWinMore, "winmore");
        AddIfSet(data.WamDynamics, KeyTutorialPopup, "tutoview");
        // One old key feeds three places: the IsDoneMoleTutorial flag and these two marks.
        AddIfSet(data.WamDynamics, KeyIsDoneShowTutorial, "enoughtoken");
        AddIfSet(data.WamDynamics, KeyIsDoneShowTutorial, "spin");
        AddIfSet(data.WamDynamics, KeyTutorialWapComplete, "complete");
        AddIfSet(data.WamDynamics, KeyTutorialWapSpinMore, "spinmore");

        const std::shared_ptr<WEEvent> current = TimelineConfig.GetEventInTime(Now());
        // The dates are compared as text, so ToString must give exactly the form that was stored.
        // Any difference drops the old progress but keeps the marks.
        if (!current || current->StartDate.ToString() != Preferences::GetString(KeyDatetimeStartWeeklyEvent))
            return data;
        WEPlayingData& progress = data.PlayingData;
        progress.Init(*current);
        // A default date counts as never opened. The start belongs to the occurrence and the end
        // does not, so a date equal to EndDate leaves the flag false.
        if (const std::optional<DateTime> last = DateTime::Parse(Preferences::GetString(KeyBlockLatestDate));
            last && *last != DateTime{})
            progress.OpenedInfoFirstTime = *last >= current->StartDate && *last < current->EndDate;
        if (WESettings::IsEventMole(*current)) {
            if (oldMoleSave) {
                progress.IsShowedMoleGold = oldMoleSave->IsShowedMoleGold;
                progress.NumberTimesWatchAds = oldMoleSave->NumberTimesWatchAds;
                progress.IsWatchAdsAfterSpin = oldMoleSave->IsWatchAdsAfterSpin;
                // The slots are taken as they were saved; checkMoleDataNewLevel rebuilds them if
                // their number differs from NumberMolePerLevel.
                progress.MoleDataIns = oldMoleSave->MoleDataIns;
                progress.Collected = oldMoleSave->NumberTokenClaimed;
                progress.Milestone = oldMoleSave->CurrentSpinIndex;
                progress.ResetTimes = oldMoleSave->NumberResetTimes;
                // The save counts doublings left and the record counts doublings used: with a
                // maximum of 3 and 1 left, 2 is stored.
                progress.X2RewardTimes = MaxDoubleRewardTimes - oldMoleSave->WatchDoubleRewardTimes;
            }
            // These three come from preferences, so they are taken over even without a mole save.
            progress.NumberEventProgress = Int(KeyNumberEventProcess);
            progress.NumberEventCompleted = Int(KeyNumberEventCompleted);
            progress.NumberTokenCollectedInLevel = Int(KeyNumberTokenCollectedInLevel);
        } else {
            progress.Milestone = Int(KeyBlockMilestones);
            progress.Collected = Int(KeyBlockProgress);
            progress.ResetTimes = Int(KeyBlockReset);
            progress.X2RewardTimes = Int(KeyX2RewardTimes);
        }
        return data;
    } catch (const std::exception& error) {
        Log::Info(LogString(std::string("applyFromOldPrefsData failed: ") + error.what()));
        return std::nullopt;
    }
}

} // namespace quorvel
