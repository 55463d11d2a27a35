/*
 * Drives whole engine frames by hand and checks what the loop promises its host: which hooks fire,
 * when posted work runs, how long it may sleep and what a restart clears. The tests step the
 * engine, then read the hook log, the shared Time values or SecondsUntilDue. Hooks() hands over
 * what was logged since its last call, so a call with its result unused clears the log first.
 */
#include "engine/core/MainThread.h"
#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/motion/Routine.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Probe.h"

#include <atomic>
#include <limits>
#include <thread>

namespace quorvel {
namespace {

using EngineLoopTest = ProbeTest;

// Creation order decides, not sibling order: "shown" is moved to the front yet still comes second.
// "unborn" sits under an inactive parent and gets no hook at all. The second Quit adds nothing,
// and neither does destroying the engine afterwards.
TEST_F(EngineLoopTest, PauseAndQuitReachAllThatWasCreatedInThatOrderAndStopTheFrames)
{
    AddProbe(root, "hidden").SetActive(false);
    AddProbe(root, "shown").SetSiblingIndex(0);
    AddProbe(root.AddChild().SetActive(false), "unborn");
    Hooks();

    engine->SetPaused(true);
    Step();
    engine->SetPaused(false);
    EXPECT_EQ(Hooks(), "hidden.pause shown.pause hidden.resume shown.resume");
    engine->Quit();
    engine->Quit();
    engine.reset();
    EXPECT_EQ(Hooks(), "hidden.pause shown.pause hidden.quit shown.quit");
}

TEST_F(EngineLoopTest, APostedActionWaitsForTheNextFrameAndNeedsItsOwner)
{
    int calls = 0;
    // The inner post is made while a frame is running its posts, so it must wait for a later
    // frame; otherwise an action that reposts itself would never let the frame end.
    PostToNextFrame(owner, [&] { PostToNextFrame(owner, [&] { ++calls; }); });
    // The temporary owner dies at the end of this statement, so the action is dropped before a
    // frame can run it.
    PostToNextFrame(Lifetime(), [] { FAIL(); });
    Step();
    EXPECT_EQ(calls, 0);
    Step(2);
    EXPECT_EQ(calls, 1);
}

// Both parameters are taken by value because the coroutine outlives the call; references to the
// caller's temporaries would dangle after the first suspension.
Routine WaitThen(Wait wait, Action action)
{
    co_await std::move(wait);
    action();
}

TEST_F(EngineLoopTest, ALoopAtRestIsToldWhenTheNextTimedWaitOrDelayEndsInRealSeconds)
{
    constexpr double Never = std::numeric_limits<double>::infinity();
    Component& host = root.AddChild<Component>("Host");
    Step();
    EXPECT_EQ(engine->SecondsUntilDue(), Never);

    // A condition or a frame is asked for by every frame there is, and comes due with none of its own.
    host.StartRoutine(WaitThen(WaitUntil{[] { return false; }}, [] {}));
    host.StartRoutine(WaitThen(NextFrame{}, [] {}));
    EXPECT_EQ(engine->SecondsUntilDue(), Never);

    // At half speed game waits take twice as long in real time: the tween's delay ends after 2
    // real seconds, the 3 second game wait after 6, and the real wait stays at 7. The earliest of
    // them is reported.
    Time::SetScale(0.5f);
    bool rang = false;
    host.StartRoutine(WaitThen(WaitSeconds{3}, [&] { rang = true; }));
    host.StartRoutine(WaitThen(WaitRealSeconds{7}, [] {}));
    Tweens::Value(owner, 0, 1, 1, [](float) {}).SetDelay(1);
    EXPECT_NEAR(engine->SecondsUntilDue(), 2, 1e-4);
    RunFor(1.5f);
    EXPECT_NEAR(engine->SecondsUntilDue(), 0.5, 0.02);
    RunFor(0.55f);
    EXPECT_EQ(engine->SecondsUntilDue(), 0) << "the tween moves";
    // About 4.05 real seconds have now passed. The tween has finished its one game second, and the
    // game wait has 6 - 4.05 = 1.95 left.
    RunFor(2);
    EXPECT_NEAR(engine->SecondsUntilDue(), 1.95, 0.05) << "the routine's wait for game seconds";
    // With game time frozen the game wait can't end, so the real wait decides: 7 - 4.05 = 2.95.
    Time::SetScale(0);
    EXPECT_NEAR(engine->SecondsUntilDue(), 2.95, 0.05) << "only real seconds pass";
    RunFor(3);
    EXPECT_FALSE(rang);
    EXPECT_EQ(engine->SecondsUntilDue(), Never);

    PostToNextFrame(owner, [] {});
    EXPECT_EQ(engine->SecondsUntilDue(), 0);
    Step();
    EXPECT_EQ(engine->SecondsUntilDue(), Never);
    engine->SetPaused(true);
    PostToNextFrame(owner, [] {});
    EXPECT_EQ(engine->SecondsUntilDue(), Never) << "a paused engine steps for nothing";
    engine->SetPaused(false);
}

TEST_F(EngineLoopTest, APostFromAnotherThreadWakesTheLoopThatWaitsAndComesDue)
{
    // Atomic because the callback may run on the posting thread, while the action itself waits for
    // Step.
    std::atomic<int> wakes = 0;
    SetWakeOnPost([&] { ++wakes; });
    bool ran = false;
    std::thread([&] { PostFromAnyThread([&] { ran = true; }); }).join();
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(engine->SecondsUntilDue(), 0);
    Step();
    EXPECT_TRUE(ran);
    // The callback refers to a local variable, so it must be removed before the test returns.
    SetWakeOnPost({});
    PostFromAnyThread([] {});
    EXPECT_EQ(wakes, 1);
    Step();
}

TEST_F(EngineLoopTest, ARestartBeginsFromNothingAndRepeatsItsChances)
{
    static RunValue<int> counter{3};
    counter = 4;
    const auto firstDraw = Random().Next();
    const Ref<SceneObject> object = root.AddChild();
    object->KeepAcrossScenes();
    Engine::RequestQuit();
    Step();

    Restart();
    EXPECT_EQ(int(counter), 3);
    EXPECT_EQ(Random().Next(), firstDraw);
    EXPECT_FALSE(object);
    EXPECT_FALSE(engine->IsQuitRequested());
    EXPECT_EQ(Time::FrameCount(), 0);
}

TEST_F(EngineLoopTest, GameTimeIsScaledAndCappedWhileRealTimeAndTheCalendarAreNot)
{
    Time::SetScale(0.5f);
    engine->Step(30);
    engine->SkipTime(TimeSpan::FromDays(1));
    // The 30 second frame is held down to 0.05 game seconds, while the real clock takes all of it:
    // 30 + 86400 = 86430. Skipping a day leaves Delta and Elapsed alone.
    EXPECT_FLOAT_EQ(Time::Delta(), 0.05f);
    EXPECT_NEAR(Time::Elapsed(), 0.05, 1e-6);
    EXPECT_DOUBLE_EQ(Time::RealElapsed(), 86430);
    EXPECT_EQ(Time::Now().ToString(), "01/06/2027 10:00:30");

    // After a rest nothing was moving, so game time takes the whole frame.
    engine->Step(0.25f, true);
    EXPECT_FLOAT_EQ(Time::Delta(), 0.125f);
    EXPECT_NEAR(Time::Elapsed(), 0.175, 1e-6);
}

TEST_F(EngineLoopTest, TheSystemClockConvertsAcrossSummerTime)
{
    options.virtualNow.reset();
    Restart();
    const char* zone = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> ownZone = zone ? std::optional(std::string(zone)) : std::nullopt;
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();

    // Clocks go forward at 07:00 UTC that day. 06:00 UTC is still five hours ahead of local time,
    // but local 04:00 is only four behind. The earliest DateTime has no room to move back and
    // stays as it is.
    EXPECT_EQ(Time::ToLocal(DateTime(2027, 3, 14, 6)), DateTime(2027, 3, 14, 1));
    EXPECT_EQ(Time::ToUtc(DateTime(2027, 3, 14, 4)), DateTime(2027, 3, 14, 8));
    EXPECT_EQ(Time::ToLocal(DateTime()), DateTime());

    ownZone ? setenv("TZ", ownZone->c_str(), 1) : unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace quorvel
