#pragma once

#include "engine/graphics/Bitmap.h"
#include "engine/render/DamageGrid.h"

namespace quorvel {

/// Draws one area of the frame afresh, over black, with the items from the damage's first up to `end`. A pixel comes
/// out the same whatever area it is drawn as part of.
void Composite(const DrawList& list, const Damage& damage, PixelView frame, std::size_t end = SIZE_MAX);
/// Draws the items from `first` on over what that area of the frame holds.
void CompositeOver(const DrawList& list, PixelRect area, std::size_t first, PixelView frame);

} // namespace quorvel
