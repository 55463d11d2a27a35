#include "support/driver/Device.h"

#include "engine/core/Faults.h"
#include "engine/core/Time.h"
#include "engine/storage/Storage.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace quorvel {

namespace {

void FailOnFaults()
{
    if (const auto faults = Faults::Take(); !faults.empty())
        throw DriverFailure("the game threw: " + faults.front());
}

/// No spending, however hasty, takes the player below nothing.
void FailOnDebts()
{
    const auto profile = UserProfile::Instance();
    if (profile && std::min({profile->Coin(), profile->NumberHintFree(), profile->NumberFirecrackFree(),
                             profile->NumberBulleyesFree(), profile->NumberBeesFree()}) < 0)
        throw DriverFailure("a balance is below zero");
}

} // namespace

EngineOptions OnDevice(const std::filesystem::path& data, DateTime now)
{
    return {.dataDir = data, .virtualNow = now, .seed = 1, .verbose = std::getenv("VERBOSE") != nullptr};
}

Device::Device(AppOptions options) : options(std::move(options))
{
    Launch();
}

void Device::Step()
{
    times.Start();
    RunningEngine().Step(FrameSeconds);
    times.Stop(footage && !footage->Render().empty());
    // What the frame asked of the backend is answered before the next frame, as in every run of the same seed. The
    // game never waits for it, so neither does the frame's time: a world's commit may wait for a sync of its log.
    Platform().backend->AwaitAnswers();
    if (writing == Writing::Awaited)
        Storage::FinishWriting();
    else if (writing == Writing::BehindInRealTime && Storage::IsWriting())
        std::this_thread::sleep_for(std::chrono::duration<float>(FrameSeconds));
    FailOnFaults();
    FailOnDebts();
    if (watcher && watcher()) {
        Kill();
        throw Killed{};
    }
    if (RunningEngine().IsQuitRequested())
        Close();
}

void Device::Wait(float seconds)
{
    if (RunningEngine().IsPaused())
        return RunningEngine().SkipTime(TimeSpan::FromSeconds(seconds));
    for (int frames = RoundToInt(seconds / FrameSeconds); frames > 0 && IsRunning(); --frames)
        Step();
}

void Device::SetBackground(bool inBackground)
{
    RunningEngine().SetPaused(inBackground);
    FailOnFaults();
}

void Device::SkipDays(int days)
{
    if (IsRunning())
        app->GetEngine().SkipTime(TimeSpan::FromDays(days));
    else
        options.engine.virtualNow = options.engine.virtualNow.value().AddDays(days);
}

void Device::Close()
{
    if (!IsRunning())
        return;
    app->GetEngine().Quit();
    FailOnFaults();
    Kill();
}

void Device::Kill()
{
    if (!IsRunning())
        return;
    // The next launch goes on from this moment, with other chances.
    options.engine.virtualNow = Time::Now();
    options.engine.seed = options.engine.seed.value() + 1;
    footage.reset();
    app.reset();
}

void Device::Launch()
{
    Close();
    app.emplace(options);
    if (times.IsOn())
        footage.emplace(RoundToInt(options.engine.screenSize.x), RoundToInt(options.engine.screenSize.y),
                        Footage::Moving);
    Step();
}

Engine& Device::RunningEngine()
{
    if (!IsRunning())
        throw DriverFailure("the game is not running");
    return app->GetEngine();
}

} // namespace quorvel
