#pragma once

#include "engine/graphics/Bitmap.h"
#include "engine/render/DamageGrid.h"

namespace quorvel {

/// Draws one area of the frame afresh, over black. A pixel comes out the same whatever area it is drawn as part of.
void Composite(const DrawList& list, const Damage& damage, PixelView frame);

} // namespace quorvel
