#pragma once

// What the engine calls once a frame, in this order.

namespace quorvel {

void UpdateRoutines();
void UpdateTweens();
void UpdateEndOfFrameRoutines();

// Between frames, for a loop that rests while nothing is due. Updates of components are not counted: they run whenever
// a frame does.

/// Real seconds until a routine's wait for seconds ends; infinity when none waits for them.
double SecondsUntilRoutinesDue();
/// Real seconds until a tween moves: 0 while one does, the end of the nearest delay otherwise, infinity with none.
double SecondsUntilTweensDue();

} // namespace quorvel
