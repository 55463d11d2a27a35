#pragma once

#include "utils/singletons/Singleton.h"
#include "utils/timing/Stopwatch.h"

#include <memory>
#include <string>
#include <vector>

namespace quorvel::CustomUtils {

class CustomStopwatchManager;

/// Times a step, keeping apart the seconds in the game and those in the background. Starting it again adds to both.
class CustomStopwatch : public Lifetime {
public:
    CustomStopwatch(std::string label, bool start, bool isPause, CustomStopwatchManager& manager);

    void Start();
    void Stop();
    void ResetAndRestart();
    void SetState(bool isPause);

    bool IsPausing() const { return paused; }
    bool IsStopwatchRunning() const { return inGame.IsRunning() || minimized.IsRunning(); }

    float ElapsedInGame() const { return StopwatchUtils::secs(inGame); }
    float ElapsedMinimize() const { return StopwatchUtils::secs(minimized); }
    float ElapsedTotal() const { return ElapsedInGame() + ElapsedMinimize(); }
    std::string LogString() const;

private:
    Stopwatch& Current() { return paused ? minimized : inGame; }

    std::string label;
    bool paused;
    Stopwatch inGame;
    Stopwatch minimized;
};

/// Tells its stopwatches when the app pauses and resumes. It does not keep them alive.
class CustomStopwatchManager : public Component {
public:
    std::vector<Ref<CustomStopwatch>> Stopwatchs;
    bool IsPausing = false;

    std::shared_ptr<CustomStopwatch> NewStopwatch(std::string label, bool start = true);
    void AddStopwatch(CustomStopwatch& stopwatch);
    void RemoveStopwatch(CustomStopwatch& stopwatch);

protected:
    void OnAppPause(bool paused) override;
};

/// Keeps one manager, on its own object, for the whole run.
class CustomStopwatchManagerSingleton : public SingletonMono<CustomStopwatchManagerSingleton> {
public:
    static Ref<CustomStopwatchManager> Instance();

private:
    void OnRegistered() override;

    Ref<CustomStopwatchManager> manager;
};

} // namespace quorvel::CustomUtils
