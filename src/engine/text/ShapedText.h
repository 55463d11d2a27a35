#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/sdl/Fonts.h"
#include "engine/text/Markup.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

/// In ems, for all our fonts near enough. Lines and pictures are centred on the capitals.
inline constexpr float CapHeight = 0.7f;

/// The unit that lines are made of. Lengths are in ems of the label's own size.
struct Cell {
    enum class Kind { Glyph, Space, LineFeed, Picture };

    Kind kind = Kind::Glyph;
    /// The index of its style.
    std::size_t style = 0;
    float advance = 0;
    /// Where a line may end.
    bool breakAfter = false;

    Fonts::Face face = Fonts::Face::Bold;
    std::uint32_t glyph = 0;
    Sprite picture;
    /// From the pen on the baseline: the picture's rectangle, or the glyph's origin twice.
    Rect box;
};

/// Text turned into glyphs and pictures, not yet into lines.
struct ShapedText {
    std::vector<Cell> cells;
    std::vector<SpanStyle> styles;
    /// In ems. It lies between cells, and is in no advance.
    float letterSpacing = 0;
    bool hasMissingGlyph = false;
};

ShapedText ShapeText(std::span<const Span> spans, Fonts::Face face, float letterSpacing,
                     std::span<const Sprite> sprites);

/// The mark of text that was cut, in the style of that cell.
Cell EllipsisLike(const Cell& cell, const ShapedText& text);

} // namespace quorvel
