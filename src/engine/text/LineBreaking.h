#pragma once

#include "engine/text/ShapedText.h"

#include <limits>
#include <vector>

namespace quorvel {

inline constexpr float Unbounded = std::numeric_limits<float>::infinity();

/// Lengths are in ems, here and in TextBlock.
struct TextLine {
    /// The cells it shows: the spaces and the line feed at its end are left out.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool hasEllipsis = false;
    float width = 0;
    /// Both down from the top of the block.
    float baseline = 0;
    float bottom = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    /// The width that it was broken for.
    float room = Unbounded;
    /// The fraction of its size that the text is shown at.
    float scale = 1;
    bool splitsWord = false;
    bool isCut = false;

    float Width() const;
    float Height() const { return lines.empty() ? 0 : lines.back().bottom; }
};

/// Where a cell begins when the pen has come to `pen`, on a line that has `room`.
float CellStart(const ShapedText& text, const Cell& cell, float pen, float room);

/// The least room in which no line wraps.
float NaturalWidth(const ShapedText& text);

/// Breaks the text into lines at the largest scale at which it fits into `room` with its words whole. What does not fit
/// at `minScale` is cut, though never the first line for its height.
TextBlock FitText(const ShapedText& text, Vec2 room, bool wrap, float minScale);

} // namespace quorvel
