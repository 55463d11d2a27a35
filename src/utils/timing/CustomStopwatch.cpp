/*
 * Splits one measured time over two counters, of which `paused` selects the one in use. The
 * manager hands each app pause or resume to its listed stopwatches, and SetState then moves a
 * running count to the other counter. At most one counter runs at a time.
 */
#include "utils/timing/CustomStopwatch.h"

#include "engine/core/Log.h"
#include "utils/text/ToText.h"
#include "utils/timing/MyStopwatch.h"

#include <fmt/format.h>

namespace quorvel::CustomUtils {

CustomStopwatch::CustomStopwatch(std::string label, bool start, bool isPause, CustomStopwatchManager& manager)
    : label(std::move(label)), paused(isPause)
{
    // Listed before it starts, so the manager can reach it from the first pause on.
    manager.AddStopwatch(*this);
    if (start)
        Start();
}

void CustomStopwatch::Start()
{
    Current().Start();
    MyStopwatch::LogStart(label);
}

void CustomStopwatch::Stop()
{
    Current().Stop();
    Log::Info(LogString());
}

void CustomStopwatch::ResetAndRestart()
{
    // Both counters must be cleared first, since Start leaves a running counter as it is.
    inGame = minimized = {};
    Start();
}

void CustomStopwatch::SetState(bool isPause)
{
    const bool wasRunning = IsStopwatchRunning();
    // Stopped before `paused` changes, because Current() would then give the other counter and
    // this one would run on.
    Current().Stop();
    paused = isPause;
    if (wasRunning)
        Current().Start();
}

std::string CustomStopwatch::LogString() const
{
    return fmt::format("{}:  inGame: {} sec, minimize: {}", MyStopwatch::StopwatchLogstring(label),
                       ToText(ElapsedInGame()), ToText(ElapsedMinimize()));
}

std::shared_ptr<CustomStopwatch> CustomStopwatchManager::NewStopwatch(std::string label, bool start)
{
    return std::make_shared<CustomStopwatch>(std::move(label), start, IsPausing, *this);
}

void CustomStopwatchManager::AddStopwatch(CustomStopwatch& stopwatch)
{
    // Entries whose stopwatch is gone are dropped here, on the next addition.
    std::erase_if(Stopwatchs, [](const auto& entry) { return !entry; });
    if (std::ranges::find(Stopwatchs, Ref(stopwatch)) == Stopwatchs.end())
        Stopwatchs.emplace_back(stopwatch);
}

void CustomStopwatchManager::RemoveStopwatch(CustomStopwatch& stopwatch)
{
    std::erase(Stopwatchs, Ref(stopwatch));
}

void CustomStopwatchManager::OnAppPause(bool paused)
{
    // NewStopwatch reads this, so a stopwatch made during a pause counts as minimized.
    IsPausing = paused;
    for (const Ref<CustomStopwatch>& stopwatch : Stopwatchs) {
        if (stopwatch)
            stopwatch->SetState(paused);
    }
}

Ref<CustomStopwatchManager> CustomStopwatchManagerSingleton::Instance()
{
    const auto holder = SingletonMono::Instance();
    return holder ? holder->manager : nullptr;
}

void CustomStopwatchManagerSingleton::OnRegistered()
{
    manager = Object().GetOrAdd<CustomStopwatchManager>();
}

} // namespace quorvel::CustomUtils
