#pragma once

#include "engine/canvas/Graphic.h"

#include <optional>
#include <span>

namespace quorvel {

/// The graphics that can be hit right now, front to back. Good until the next call, or until the scene changes.
std::span<const PlacedGraphic> PointerTargets();

/// Whether the world point is on the graphic, and not clipped away.
bool Covers(const PlacedGraphic& placed, Vec2 point);

std::optional<PlacedGraphic> TopmostAt(Vec2 point);

} // namespace quorvel
