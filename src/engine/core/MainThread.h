#pragma once

#include "engine/core/Lifetime.h"

namespace quorvel {

/// Runs `action` at the start of the next frame, unless its owner is gone by then. This is how a service answers.
/// Call it on the main thread.
void PostToNextFrame(const Lifetime& owner, Action action);

/// Runs `action` at the start of the first frame that is at least `seconds` of real time away, unless its owner is
/// gone by then. A resting game wakes for it, so a service that waits for something uses it rather than asking again
/// in every frame.
void PostAfterRealSeconds(const Lifetime& owner, double seconds, Action action);
/// Real seconds until the soonest of those is due; infinity with none.
double SecondsUntilPostsDue();

/// Queues `action` from any thread, to run on the main thread at the start of the next frame, after what was posted
/// before it from any thread: one queue, first in, first out. It has no owner: the action checks its own, there.
/// Whoever posts must stop doing so before the engine is torn down; what is still queued then is dropped.
void PostFromAnyThread(Action action);

/// For the engine, once a frame. What the actions post waits for the next call.
void RunPostedActions();
/// Something waits for RunPostedActions.
bool HasPostedActions();

/// For a loop that sleeps between frames: `wake` is called, on the posting thread, after each PostFromAnyThread, until
/// it is replaced. It must be safe to call from any thread, and must not post.
void SetWakeOnPost(Action wake);

} // namespace quorvel
