#pragma once

#include "engine/graphics/Sprite.h"

namespace quorvel::theme {

// White shapes, to be tinted.

/// Stretches to an ellipse.
Sprite Disc();
/// Sliced: the corners keep that radius at any size.
Sprite RoundedBox(float radius);
/// Sliced: the short sides are half circles at any size.
Sprite Pill();
/// Sliced: the rim of a RoundedBox, drawn inward. It is a ring where the sides are twice the radius.
Sprite RoundedRim(float radius, float thickness);

} // namespace quorvel::theme
