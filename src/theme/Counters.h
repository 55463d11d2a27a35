#pragma once

#include "engine/graphics/Sprite.h"

/// The pictures that small counters are made of, drawn in their own colours.
namespace quorvel::theme {

enum class DigitColor { White, Honey };

/// A digit of rounded strokes over a shadow of its edge, 64 by 104 units; one outside 0 to 9 takes the nearest.
Sprite Digit(int digit, DigitColor color);
/// The slash between two numbers, of the digits' size and stroke.
Sprite DigitSlash(DigitColor color);

/// The dot of a page in a row of them: the current page's is larger, and coloured as a selection is.
Sprite PageDot(bool isCurrent);

} // namespace quorvel::theme
