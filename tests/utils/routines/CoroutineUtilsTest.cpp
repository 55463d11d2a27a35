/*
 * Tests starting, replacing, merging and timing out routines, and the wrapper that limits an
 * action to one run. Note leaves a letter in trail after a delay, so the final text shows which
 * routines lived long enough. RunFor advances the clock between the checks.
 */
#include "utils/routines/CoroutineUtils.h"

#include "engine/core/Time.h"
#include "support/EngineTest.h"
#include "utils/routines/ActionUtils.h"
#include "utils/routines/CustomBehaviour.h"

namespace quorvel::CustomUtils {
namespace {

using namespace CoroutineUtils;

// Turns a bare wait into a Routine. The wait is taken by value so that it lives in the coroutine's
// frame while suspended.
Routine Await(WaitUntil wait)
{
    co_await std::move(wait);
}

class CoroutineUtilsTest : public EngineTest {
protected:
    Routine Note(char letter, float delay)
    {
        return host.RunActionAfter([this, letter] { trail += letter; }, delay, false);
    }

    CustomBehaviour& host = Scene::Root().AddChild<CustomBehaviour>("Host");
    std::string trail;
    RoutineHandle handle;
};

TEST_F(CoroutineUtilsTest, TheHandleHoldsTheRoutineStartedLastEvenFromAFirstStep)
{
    StopAndStartCoroutine(host, handle, Note('a', 1));
    std::vector<Routine> steps;
    // The condition holds at once, so this step replaces the merged routine it belongs to while
    // that one is being started. The handle must end up with 'c', due after 2 seconds: it still
    // runs at 1.5, and neither 'a' nor 'b' is written by 2.5.
    steps.push_back(Await(
        WaitUntilAndExecuteAction([] { return true; }, [&] { StopAndStartCoroutine(host, handle, Note('c', 2)); })));
    steps.push_back(Note('b', 1));
    StopAndStartCoroutine(host, handle, MergeToOneIEnumerator(std::move(steps)));
    RunFor(1.5f);
    EXPECT_TRUE(handle);
    RunFor(1);
    EXPECT_EQ(trail, "c");
}

TEST_F(CoroutineUtilsTest, ATimeoutCountsRealSecondsAndZeroMeansNone)
{
    // Game time stands still, so the 2 second timeout can only end by real time. The routine with
    // timeout 0 keeps waiting.
    Time::SetScale(0);
    const RoutineHandle endless = host.StartRoutine(Await(WaitUntilOrTimeout([] { return false; }, 0)));
    handle = host.StartRoutine(Await(WaitUntilOrTimeout([] { return false; }, 2)));
    RunFor(1.9f);
    EXPECT_TRUE(handle);
    RunFor(0.2f);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(endless);
}

TEST_F(CoroutineUtilsTest, AnActionRunsOnceThoughItCallsItselfAndIsCopied)
{
    // The variable is declared first because the lambda calls it by reference. The update action
    // and the delayed action hold the wrapper too, and together with the inner call they may add
    // one 'a' in total.
    Action once;
    once = ActionUtils::OnlyRunOnce([&] {
        trail += 'a';
        once();
    });
    const Ref<SceneObject> object = host.AddUpdateAction(once).AddDelayAction(once, 0.1f, true).Object();
    RunFor(0.2f);
    EXPECT_EQ(trail, "a");
    EXPECT_FALSE(object);
}

} // namespace
} // namespace quorvel::CustomUtils
