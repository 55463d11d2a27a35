/*
 * Builds wait conditions and small helper routines for the engine's coroutines. The two waits
 * return predicates that own what they capture, so they can be polled after the caller has
 * returned.
 */
#include "utils/routines/CoroutineUtils.h"

#include "engine/core/Time.h"

namespace quorvel::CustomUtils {

WaitUntil WaitUntilAndExecuteAction(std::function<bool()> untilFunc, Action action)
{
    return {[untilFunc = std::move(untilFunc), action = std::move(action)]() mutable {
        if (!untilFunc())
            return false;
        // The action is moved out before it runs, so the predicate holds on to it no longer.
        Run(std::exchange(action, {}));
        return true;
    }};
}

WaitUntil WaitUntilOrTimeout(std::function<bool()> untilFunc, float timeout)
{
    if (timeout <= 0)
        return {std::move(untilFunc)};
    return {[untilFunc = std::move(untilFunc), timeout]() mutable {
        // The condition is tested first and wins over a timeout in the same poll. With 1 second
        // left and steps of 0.4, the third failing poll ends the wait.
        return untilFunc() || (timeout -= Time::RealDelta()) <= 0;
    }};
}

namespace CoroutineUtils {

void StopAndStartCoroutine(Component& script, RoutineHandle& handle, Routine start)
{
    // The test of the handle further down relies on it being empty after this stop.
    handle.Stop();
    RoutineHandle started = script.StartRoutine(std::move(start));
    // Its first step may have replaced it already, through the same handle.
    if (handle)
        started.Stop();
    else
        handle = started;
}

Routine Null()
{
    co_await NextFrame{};
}

// The list is taken by value, so it lives in the coroutine's frame while the routines are awaited.
Routine MergeToOneIEnumerator(std::vector<Routine> routines)
{
    for (Routine& routine : routines)
        co_await std::move(routine);
}

} // namespace CoroutineUtils
} // namespace quorvel::CustomUtils
