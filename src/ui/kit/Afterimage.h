#pragma once

#include "engine/scene/SceneObject.h"
#include "theme/Order.h"

namespace quorvel::kit {

/// A lifeless copy of what `original` shows, in the same place in the world. The parent must be unscaled.
SceneObject& AddLookalike(SceneObject& parent, const SceneObject& original);

/// How long an afterimage takes to fade away, evenly, as one: a dialog's veil with its card.
inline constexpr float AfterimageSeconds = 0.14f;

/// Leaves a lookalike of what `hidden` showed, which fades and removes itself. A view can then close at once, as
/// the game's rules expect, and still not blink out.
void LeaveAfterimage(const SceneObject& hidden, int order = theme::Order::Afterimage);

/// Leaves a lookalike of what `hidden` showed, which shrinks to `scale` times its size in `seconds` with a back-in
/// ease and removes itself: a board that zooms out while its view has already closed.
void LeaveShrinkingAfterimage(const SceneObject& hidden, float scale, float seconds,
                              int order = theme::Order::Afterimage);

} // namespace quorvel::kit
