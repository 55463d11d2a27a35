#pragma once

#include "engine/text/LineBreaking.h"
#include "engine/text/TextLabel.h"

#include <optional>
#include <vector>

namespace quorvel {

/// One sprite of a label's picture.
struct TextPiece {
    Sprite sprite;
    /// In local units, from the bottom left of the label's rectangle.
    Rect rect;
    /// Unset, it takes the label's tint.
    std::optional<Color> color;
};

/// Aligns the block's lines in a rectangle of `size`, and gives their sprites back to front: shadow, outline, text.
std::vector<TextPiece> Typeset(const ShapedText& text, const TextBlock& block, const TextStyle& style, Vec2 size);

} // namespace quorvel
