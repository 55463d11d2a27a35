#pragma once

#include "engine/core/Lifetime.h"

namespace quorvel {

/// Runs `action` at the start of the next frame, unless its owner is gone by then. This is how a service answers.
/// Call it on the main thread.
void PostToNextFrame(const Lifetime& owner, Action action);

/// For the engine, once a frame. What the actions post waits for the next call.
void RunPostedActions();

} // namespace quorvel
