/*
 * Breaks shaped cells into lines and finds the scale at which they fit a room. FitText drives it:
 * BreakLines lays out the whole text for one scale, taking each line's end from FindLineEnd, its
 * height from ExtentOf and its visible part from Measure. The cells are not rescaled; the room is
 * divided by the scale instead. Only when the smallest scale fails does Cut drop lines and add
 * ellipses.
 */
#include "engine/text/LineBreaking.h"

#include <algorithm>

namespace quorvel {
namespace {

/// Text that is given back its own preferred size, through a layout's arithmetic, must still fit.
constexpr float Tolerance = 0.01f;
/// The air above the first line and below the last, which need not fit.
constexpr float Leading = NormalLineHeight - 1;
// With a line height of 1.2 and capitals of 0.7 this is 0.95, leaving 0.25 below the baseline, so
// the middle of the line and of the capitals are both 0.35 above it.
constexpr float Ascent = (NormalLineHeight + CapHeight) / 2;
constexpr float Descent = NormalLineHeight - Ascent;
constexpr int FittingSteps = 7;

bool IsBlank(const Cell& cell)
{
    return cell.kind == Cell::Kind::Space || cell.kind == Cell::Kind::LineFeed;
}

/// The line of the cells from `begin` up to `end`, or up to the first that would reach beyond `limit`.
TextLine Measure(const ShapedText& text, std::size_t begin, std::size_t end, float room, float limit = Unbounded)
{
    TextLine line{.begin = begin, .end = begin};
    float pen = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const Cell& cell = text.cells[i];
        const float right = CellStart(text, cell, pen, room) + cell.advance;
        if (right > limit)
            break;
        // Blanks move the pen but not the end or the width, so they count only once ink follows
        // them.
        if (!IsBlank(cell)) {
            line.end = i + 1;
            line.width = right;
        }
        pen = right + text.letterSpacing;
    }
    return line;
}

struct LineEnd {
    std::size_t next;
    bool splitsWord = false;
};

LineEnd FindLineEnd(const ShapedText& text, std::size_t begin, float room, bool wrap)
{
    std::size_t lastBreak = begin;
    bool hasInk = false;
    float pen = 0;
    for (std::size_t i = begin; i < text.cells.size(); ++i) {
        const Cell& cell = text.cells[i];
        if (cell.kind == Cell::Kind::LineFeed)
            return {i + 1};
        const float right = CellStart(text, cell, pen, room) + cell.advance;
        // Blanks may hang past the room, and the first inked cell is taken however wide it is, so
        // a line consumes at least one cell and BreakLines comes to an end. Without an earlier
        // break the line stops before cell i, inside a word.
        if (wrap && hasInk && !IsBlank(cell) && right > room + Tolerance)
            return lastBreak > begin ? LineEnd{lastBreak} : LineEnd{i, true};
        if (cell.breakAfter && hasInk)
            lastBreak = i + 1;
        hasInk |= !IsBlank(cell);
        pen = right + text.letterSpacing;
    }
    return {text.cells.size()};
}

struct Extent {
    float above = 0;
    float below = 0;
};

Extent ExtentOf(const ShapedText& text, std::span<const Cell> cells)
{
    Extent extent;
    for (const Cell& cell : cells) {
        const SpanStyle& style = text.styles[cell.style];
        // A line feed gives its height only to a line that has nothing else.
        if (cell.kind == Cell::Kind::LineFeed && cells.size() > 1)
            continue;
        const bool isPicture = cell.kind == Cell::Kind::Picture;
        // A picture's box already carries its enlargement, so its share of text height is capped
        // at that of ordinary text.
        const float size = isPicture ? std::min(style.size, 1.f) : style.size;
        extent.above = std::max({extent.above, Ascent * size + style.rise, cell.box.max.y + style.rise});
        extent.below = std::max({extent.below, Descent * size - style.rise, -cell.box.min.y - style.rise});
    }
    return extent;
}

TextBlock BreakLines(const ShapedText& text, float room, bool wrap)
{
    TextBlock block{.room = room};
    std::optional<float> lineHeight;
    for (std::size_t begin = 0; begin < text.cells.size();) {
        const auto [next, splitsWord] = FindLineEnd(text, begin, room, wrap);
        const Extent extent = ExtentOf(text, std::span(text.cells).subspan(begin, next - begin));
        TextLine line = Measure(text, begin, next, room);
        // A line height from the last cell of the line before, blank or not, replaces the stacking
        // of extents. Without one, two plain lines have baselines at 0.95 and 1.2 + 0.95 = 2.15.
        line.baseline = lineHeight ? block.lines.back().baseline + *lineHeight : block.Height() + extent.above;
        line.bottom = line.baseline + extent.below;
        block.lines.push_back(line);
        block.splitsWord |= splitsWord;
        lineHeight = text.styles[text.cells[next - 1].style].lineHeight;
        begin = next;
    }
    return block;
}

bool FitsHeight(float bottom, float room)
{
    return bottom - Leading <= room + Tolerance;
}

void EndWithEllipsis(const ShapedText& text, TextLine& line, float room)
{
    // The spacing stands between the last kept cell and the mark. If no cell fits beside it, the
    // line becomes the ellipsis alone.
    const float ellipsis = EllipsisLike(text.cells[line.begin], text).advance + text.letterSpacing;
    const TextLine kept = Measure(text, line.begin, line.end, room, room - ellipsis);
    line.end = kept.end;
    line.width = kept.width + ellipsis;
    line.hasEllipsis = true;
}

void Cut(const ShapedText& text, TextBlock& block, float height)
{
    bool lostText = false;
    while (block.lines.size() > 1 && !FitsHeight(block.Height(), height)) {
        // Dropping a line that shows nothing loses no text, so it calls for no ellipsis.
        lostText |= block.lines.back().end > block.lines.back().begin;
        block.lines.pop_back();
    }
    for (TextLine& line : block.lines) {
        if (line.width > block.room + Tolerance || (lostText && &line == &block.lines.back())) {
            EndWithEllipsis(text, line, block.room);
            block.isCut = true;
        }
    }
}

} // namespace

float TextBlock::Width() const
{
    return lines.empty() ? 0 : std::ranges::max(lines, {}, &TextLine::width).width;
}

float CellStart(const ShapedText& text, const Cell& cell, float pen, float room)
{
    const SpanStyle& style = text.styles[cell.style];
    const float indent = style.indent + (room == Unbounded ? 0 : style.indentFraction * room);
    return indent > 0 ? std::max(pen, indent) : pen;
}

float NaturalWidth(const ShapedText& text)
{
    if (text.cells.empty())
        return 0;
    // An indent of fraction f leaves 1 - f of the room for text: 6 ems at 0.25 need 6 / 0.75 = 8,
    // of which 2 are indent. ParseMarkup caps the fraction at 0.9, so the divisor stays above
    // zero.
    const float indented = std::ranges::max(text.styles, {}, &SpanStyle::indentFraction).indentFraction;
    return BreakLines(text, Unbounded, false).Width() / (1 - indented);
}

TextBlock FitText(const ShapedText& text, Vec2 room, bool wrap, float minScale)
{
    const auto breakAt = [&](float scale) {
        TextBlock block = BreakLines(text, room.x / scale, wrap);
        block.scale = scale;
        return block;
    };
    const auto fits = [&](const TextBlock& block) {
        // A split word counts as a misfit, so text shrinks before a word is broken.
        return !block.splitsWord && block.Width() <= block.room + Tolerance &&
               FitsHeight(block.Height(), room.y / block.scale);
    };

    if (TextBlock whole = breakAt(1); fits(whole))
        return whole;

    TextBlock best = breakAt(std::clamp(minScale, 0.05f, 1.f));
    if (!fits(best)) {
        Cut(text, best, room.y / best.scale);
        return best;
    }
    float tooLarge = 1;
    // Throughout, best fits and tooLarge does not, so there is an answer at hand after every step.
    // From 0.6 the first try is 0.8, and seven halvings narrow the gap of 0.4 to about 0.003.
    for (int step = 0; step < FittingSteps; ++step) {
        TextBlock middle = breakAt((best.scale + tooLarge) / 2);
        if (fits(middle))
            best = std::move(middle);
        else
            tooLarge = middle.scale;
    }
    return best;
}

} // namespace quorvel
