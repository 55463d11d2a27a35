/*
 * Moves the test engine's clock by hand and checks what the timing helpers make of it: stopwatches
 * that count paused time separately, a measured block of code, and a once-a-second throttle.
 */
#include "support/EngineTest.h"
#include "utils/timing/CustomStopwatch.h"
#include "utils/timing/PerformanceUtils.h"

namespace quorvel::CustomUtils {
namespace {

using ::testing::ElementsAre;
using StopwatchTest = EngineTest;

TEST_F(StopwatchTest, TimeInTheBackgroundIsCountedApart)
{
    // The manager has to be in the scene before Instance() is used to make watches.
    Scene::Root().AddChild<CustomStopwatchManagerSingleton>("Stopwatches");
    const auto login = CustomStopwatchManagerSingleton::Instance()->NewStopwatch("login");
    engine->Step(5);
    engine->SetPaused(true);
    const auto late = CustomStopwatchManagerSingleton::Instance()->NewStopwatch("late");
    engine->SkipTime(TimeSpan::FromSeconds(10));
    engine->SetPaused(false);
    engine->Step(2);
    login->Stop();
    engine->Step(1);
    // 5 and 2 seconds of play give 7, the skip while paused gives 10. The last second comes after
    // Stop and is not counted.
    EXPECT_EQ(Logged(Log::Channel::Info).back(), "<b>[Stopwatch]</b> login:  inGame: 7 sec, minimize: 10");
    EXPECT_EQ(login->ElapsedTotal(), 17);
    EXPECT_EQ(late->ElapsedMinimize(), 10);
    login->ResetAndRestart();
    EXPECT_EQ(login->ElapsedTotal(), 0);
}

TEST_F(StopwatchTest, MeasuredCodeIsLoggedInSecondsMillisecondsAndFrames)
{
    PerformanceUtils::MeasureCodeExecutionTime("load", [&] { engine->SkipTime(TimeSpan::FromSeconds(1.2345)); });
    // At 60 frames a second, 1.2345 seconds are 74.07 frames.
    EXPECT_THAT(Logged(Log::Channel::Info),
                ElementsAre("<b>[Stopwatch]</b> load: starting watch...",
                            "<b>[Stopwatch]</b> load: 1.23 secs, 1234.5 ms (~74.07 frames)"));
}

TEST_F(StopwatchTest, TheThrottleFiresOnceAPeriodOfRealTimeAndDropsTheRest)
{
    Time::SetScale(0);
    float countdown = 0;
    // After firing, the countdown starts again at a full second, so three steps of 0.4 pass before
    // the next one.
    for (const bool fires : {true, false, false, true, false, false, true}) {
        engine->Step(0.4f);
        EXPECT_EQ(PerformanceUtils::IsCanUpdate1Second(countdown), fires);
    }
}

} // namespace
} // namespace quorvel::CustomUtils
