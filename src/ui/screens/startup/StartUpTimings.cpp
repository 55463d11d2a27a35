/*
 * Measures steps of the start with four stopwatches and reports how long they took.
 * MakeStopwatches must come first, as the pointers are empty until then. Reports of the config and
 * ad steps go through AddTrackLater, which runs them at once if tracking is ready and otherwise
 * keeps them for RunTrackLaterActions. Downloads may overlap and are timed together as one
 * stretch.
 */
#include "ui/screens/startup/StartUpTimings.h"

#include "engine/core/Log.h"
#include "game/hubs/GameEvents.h"
#include "utils/logging/LogStrings.h"
#include "utils/timing/CustomStopwatch.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr float ShortestAssetTime = 0.5f;

} // namespace

void StartUpTimings::LogEntrance(const std::string& text)
{
    Log::Info(LogStrings::Tag{"[UILoadingEntrance]"}(text));
}

void StartUpTimings::MakeStopwatches(CustomUtils::CustomStopwatchManager& manager)
{
    _cloudFetchStopwatch = manager.NewStopwatch(GameSettingsTracking::cloud_fetch_config, false);
    _startLoadColdStartStopwatch = manager.NewStopwatch(GameSettingsTracking::get_cold_start_config, false);
    _coldStart = manager.NewStopwatch(GameSettingsTracking::load_first_inter_ad, false);
    _loadAssetStopwatch = manager.NewStopwatch(GameSettingsTracking::asset, false);
}

void StartUpTimings::StartConfigStopwatches()
{
    _cloudFetchStopwatch->Start();
    _startLoadColdStartStopwatch->Start();
}

void StartUpTimings::AddTrackLater(Action action)
{
    if (GameE().InitedTracking)
        Run(action);
    else
        _trackLaterActions.push_back(std::move(action));
}

void StartUpTimings::RunTrackLaterActions()
{
    // The list is emptied before the actions run, so one that calls AddTrackLater adds to a fresh
    // list and not to the one being walked.
    for (const Action& action : std::exchange(_trackLaterActions, {}))
        Run(action);
}

void StartUpTimings::StopAndReport(const Watch& stopwatch, std::string processName)
{
    stopwatch->Stop();
    // The watch is stopped before this, so the wait adds no time, and the captured shared pointer
    // keeps it alive until the report.
    AddTrackLater([stopwatch, processName] { GameE().TrackingTimeElapsed(processName, *stopwatch); });
}

void StartUpTimings::EndStopwatch_CloudFetch()
{
    // A watch that was never started, or was stopped by an earlier call, reports nothing.
    if (_cloudFetchStopwatch->IsStopwatchRunning())
        StopAndReport(_cloudFetchStopwatch, GameSettingsTracking::cloud_fetch_config);
}

void StartUpTimings::EndStopwatch_StartLoadColdStart()
{
    if (_startLoadColdStartStopwatch->IsStopwatchRunning())
        StopAndReport(_startLoadColdStartStopwatch, GameSettingsTracking::get_cold_start_config);
}

void StartUpTimings::StartStopwatch_LoadFirstInter()
{
    _coldStart->Start();
}

void StartUpTimings::EndStopwatch_LoadFirstInter()
{
    if (!std::exchange(_trackedColdStart, true))
        StopAndReport(_coldStart, GameSettingsTracking::load_first_inter_ad);
}

void StartUpTimings::CheckStopwatchAsset(bool isStart, UILoadingType uiLoadingType)
{
    if (_trackedLoadAsset)
        return;
    if (isStart)
        StartAsset(uiLoadingType);
    else
        EndAsset(uiLoadingType);
}

void StartUpTimings::StartAsset(UILoadingType type)
{
    // Only the first of several overlapping downloads restarts the watch. If A starts, B starts, A
    // ends and B ends, the time runs from A's start to B's end.
    if (_loadAssetTypes.empty())
        _loadAssetStopwatch->ResetAndRestart();
    _loadAssetTypes.insert(type);
    LogEntrance(fmt::format("Start Stopwatch: {} ({})", EnumName(type), _loadAssetTypes.size()));
}

void StartUpTimings::EndAsset(UILoadingType type)
{
    // An end without a matching start is ignored. A type started twice is held once, so its first
    // end removes it.
    if (_loadAssetTypes.erase(type) == 0)
        return;
    LogEntrance(fmt::format("Remove Stopwatch: {} ({})", EnumName(type), _loadAssetTypes.size()));
    if (!_loadAssetTypes.empty())
        return;
    _loadAssetStopwatch->Stop();
    // A stretch of 0.4 s leaves the flag false, and the next one is timed afresh.
    _trackedLoadAsset = _loadAssetStopwatch->ElapsedTotal() > ShortestAssetTime;
    if (_trackedLoadAsset)
        GameE().TrackingTimeElapsed(GameSettingsTracking::asset, *_loadAssetStopwatch);
}

} // namespace quorvel
