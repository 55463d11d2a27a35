#pragma once

#include "engine/core/Lifetime.h"
#include "ui/screens/loading/UILoadingType.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quorvel {

namespace CustomUtils {
class CustomStopwatch;
class CustomStopwatchManager;
} // namespace CustomUtils

/// Times the steps of the start for analytics, and holds their reports back until somebody listens.
class StartUpTimings {
public:
    /// Runs it now if tracking is ready, else when the start-up screen hides.
    void AddTrackLater(Action action);

    // Each reports only if its step is still being timed.
    void EndStopwatch_CloudFetch();
    void EndStopwatch_StartLoadColdStart();

    void StartStopwatch_LoadFirstInter();
    /// Reports once in a run.
    void EndStopwatch_LoadFirstInter();

    /// A download starts or ends. The first unbroken stretch of downloads that outlasts half a second is reported,
    /// even after the screen has gone.
    void CheckStopwatchAsset(bool isStart, UILoadingType uiLoadingType);

protected:
    static void LogEntrance(const std::string& text);

    void MakeStopwatches(CustomUtils::CustomStopwatchManager& manager);
    void StartConfigStopwatches();
    void RunTrackLaterActions();

private:
    using Watch = std::shared_ptr<CustomUtils::CustomStopwatch>;

    void StopAndReport(const Watch& stopwatch, std::string processName);
    void StartAsset(UILoadingType type);
    void EndAsset(UILoadingType type);

    std::vector<Action> _trackLaterActions;
    Watch _cloudFetchStopwatch;
    Watch _startLoadColdStartStopwatch;
    Watch _coldStart;
    Watch _loadAssetStopwatch;
    bool _trackedColdStart = false;
    bool _trackedLoadAsset = false;
    std::set<UILoadingType> _loadAssetTypes;
};

} // namespace quorvel
