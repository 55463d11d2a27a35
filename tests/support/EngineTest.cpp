/*
 * Runs the engine by hand, frame by frame, for the length of one test. Step is the one place that
 * advances it, and the timed waits and taps all go through it. The constructor, Restart and the
 * destructor share StartEngine and StopEngine, so faults are checked each time an engine ends.
 */
#include "support/EngineTest.h"

#include "engine/canvas/Camera.h"
#include "engine/core/Faults.h"
#include "engine/core/PerRun.h"
#include "engine/input/Input.h"
#include "engine/storage/Storage.h"

namespace quorvel {
namespace {

int FramesIn(float seconds, float frameSeconds)
{
    // Rounds, because the division can land just below a whole number: 0.5 s is 30 frames.
    return RoundToInt(seconds / frameSeconds);
}

} // namespace

EngineTest::EngineTest() : options{.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5, 10, 0, 0), .seed = 1}
{
    StartEngine();
}

EngineTest::~EngineTest()
{
    StopEngine();
}

void EngineTest::Step(int frames)
{
    for (int frame = 0; frame < frames; ++frame) {
        engine->Step(FrameSeconds);
        if (isWritingAwaited)
            Storage::FinishWriting();
    }
}

void EngineTest::RunFor(float seconds)
{
    Step(FramesIn(seconds, FrameSeconds));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, float seconds)
{
    // The condition is checked before each frame and once more after the last, so 0 seconds still
    // gives it one chance.
    for (int framesLeft = FramesIn(seconds, FrameSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0)
            return false;
        Step();
    }
    return true;
}

void EngineTest::Tap(Vec2 point)
{
    InputFeed::MovePointer(Camera::WorldToScreen(point));
    // Press and release get a frame each, so the engine steps once in either state.
    for (const bool pressed : {true, false}) {
        InputFeed::SetPointerPressed(pressed);
        Step();
    }
}

void EngineTest::Restart()
{
    if (engine)
        engine->Quit();
    StopEngine();
    StartEngine();
}

std::vector<std::string> EngineTest::Logged(Log::Channel channel) const
{
    // The lines are kept across Restart, so those of earlier engines are included.
    std::vector<std::string> lines;
    for (const auto& [lineChannel, line] : logLines) {
        if (lineChannel == channel)
            lines.push_back(line);
    }
    return lines;
}

void EngineTest::StartEngine()
{
    // Before the engine, to hear what it says while it starts.
    Log::OnLine().Add(logListener,
                      [this](Log::Channel channel, std::string_view line) { logLines.emplace_back(channel, line); });
    engine.emplace(options);
}

void EngineTest::StopEngine()
{
    // EXPECT and not ASSERT: the failure is noted and the engine is still taken down.
    EXPECT_THAT(Faults::Take(), ::testing::IsEmpty()) << "A hook or a callback threw";
    engine.reset();
    // Whatever was touched while no engine ran must not reach the next one.
    RunTeardown();
}

} // namespace quorvel
