/*
 * Runs the engine's life from start-up through frames, pauses and quitting to teardown. RunScope
 * is the first member of Engine, so it claims the run before the constructor's body opens anything
 * and tears it down even when that body throws. Step does one frame in a fixed order and nothing
 * while paused. Quit pauses first, and SetPaused refuses changes afterwards, so an engine that has
 * quit never steps again.
 */
#include "engine/Engine.h"

#include "engine/canvas/Camera.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/graphics/Particles.h"
#include "engine/input/Input.h"
#include "engine/motion/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/sdl/Fonts.h"
#include "engine/storage/Disk.h"
#include "engine/storage/Saves.h"
#include "engine/storage/Storage.h"

#include <algorithm>
#include <limits>
#include <random>
#include <stdexcept>

namespace quorvel {
namespace {

RunValue<bool> isRunning;
RunValue<bool> isQuitRequested;

std::uint64_t SystemSeed()
{
    std::random_device device;
    return std::uniform_int_distribution<std::uint64_t>()(device);
}

} // namespace

Engine::RunScope::RunScope()
{
    // Throwing here leaves the run in progress alone, because the destructor of a scope that was
    // never fully constructed does not run.
    if (isRunning)
        throw std::logic_error("An engine is already running");
    isRunning = true;
}

Engine::RunScope::~RunScope()
{
    // First, so that no destructor can reach the disk.
    Storage::Close();
    Stage::Current().Clear();
    RunTeardown();
}

Engine::Engine(const EngineOptions& options)
{
    Clock::Start(options.virtualNow);
    // The optional is tested, not the number, so a seed of 0 counts as given.
    const std::uint64_t seed = options.seed ? *options.seed : SystemSeed();
    Random() = RandomGenerator(seed);
    // Another stream of the same seed: SplitMix64 gives unrelated numbers for unrelated starting states.
    EffectsRandom() = RandomGenerator(RandomGenerator(~seed).Next());
    if (options.withoutEffects)
        Particles::LeaveOutForRun();
    Screen::Open(options.screenSize);
    Fonts::Require();
    Storage::Open(options.dataDir, options.verbose, options.disk ? *options.disk : Disk::Real());
}

Engine::~Engine() = default;

void Engine::Step(float realSeconds, bool isAfterRest)
{
    if (paused)
        return;
    Stage& stage = Stage::Current();
    Clock::BeginFrame(realSeconds, isAfterRest);
    // The load precedes the posted actions, so those already run against the new scene.
    Scene::RunPendingLoad();
    RunPostedActions();
    InputLoop::Update();
    stage.RunStarts();
    stage.RunUpdates();
    UpdateRoutines();
    UpdateTweens();
    // Otherwise what this frame created would be drawn once before its start.
    stage.RunStarts();
    UpdateEndOfFrameRoutines();
    stage.EndFrame();
    // Comes last, so that the checkpoint holds what the whole frame did.
    Storage::RunRequestedCheckpoint();
}

double Engine::SecondsUntilDue() const
{
    if (paused)
        return std::numeric_limits<double>::infinity();
    if (Scene::IsLoadPending() || HasPostedActions())
        return 0;
    return std::min({SecondsUntilRoutinesDue(), SecondsUntilTweensDue(), SecondsUntilPostsDue()});
}

void Engine::SetPaused(bool wanted)
{
    // The exchange stores the new state and compares the old one, so repeating a call does not run
    // the hooks again. After Quit, `paused` is not even written.
    if (hasQuit || std::exchange(paused, wanted) == wanted)
        return;
    InputLoop::Interrupt();
    Stage::Current().RunPauseHooks(paused);
    if (paused) {
        // Follows the pause hooks, so that what they change is saved too.
        std::ignore = Saves::Checkpoint();
        Storage::FinishWriting();
    }
}

bool Engine::IsPaused() const
{
    return paused;
}

void Engine::Quit()
{
    // Must come before hasQuit is set, since SetPaused does nothing after that.
    SetPaused(true);
    if (std::exchange(hasQuit, true))
        return;
    Stage::Current().RunQuitHooks();
    // Pausing made a checkpoint already, but the quit hooks may have changed something since.
    std::ignore = Saves::Checkpoint();
    Storage::FinishWriting();
}

void Engine::SkipTime(TimeSpan span)
{
    Clock::Skip(span);
}

void Engine::RequestQuit()
{
    isQuitRequested = true;
}

bool Engine::IsQuitRequested() const
{
    return isQuitRequested;
}

} // namespace quorvel
