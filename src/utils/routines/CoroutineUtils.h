#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace quorvel::CustomUtils {

/// Runs `action` when the condition is first seen to hold, before the routine goes on.
WaitUntil WaitUntilAndExecuteAction(std::function<bool()> untilFunc, Action action);

/// Gives up after `timeout` real seconds, if that is above 0. Ask the condition again to learn which it was.
WaitUntil WaitUntilOrTimeout(std::function<bool()> untilFunc, float timeout);

namespace CoroutineUtils {

/// Replaces the handle's routine.
void StopAndStartCoroutine(Component& script, RoutineHandle& handle, Routine start);

/// Takes one frame.
Routine Null();

/// One after another.
Routine MergeToOneIEnumerator(std::vector<Routine> routines);

} // namespace CoroutineUtils
} // namespace quorvel::CustomUtils
