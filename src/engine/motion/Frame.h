#pragma once

// What the engine calls once a frame, in this order.

namespace quorvel {

void UpdateRoutines();
void UpdateTweens();
void UpdateEndOfFrameRoutines();

} // namespace quorvel
