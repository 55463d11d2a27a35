/*
 * Turns shaped text, already broken into lines, into positioned sprites. Typeset finds where each
 * line begins from the alignment and hands it to a Typesetter, which walks the cells with a pen.
 * Neighbouring glyphs of one style gather in a run, which becomes a sprite when the style changes
 * or the line ends; pictures become pieces of their own. Three lists keep shadows, outlines and
 * fronts apart until Finish joins them in drawing order.
 */
#include "engine/text/Typesetting.h"

#include "engine/text/GlyphRun.h"

namespace quorvel {
namespace {

float ShareBefore(Align align)
{
    return align == Align::Start ? 0 : align == Align::End ? 1 : 0.5f;
}

class Typesetter {
public:
    Typesetter(const ShapedText& text, const TextStyle& style, float scale)
        : text(text), style(style), scale(scale), em(style.size * scale)
    {}

    /// `start` is where the line's baseline begins.
    void AddLine(const TextLine& line, Vec2 start, float room)
    {
        float pen = 0;
        const auto add = [&](const Cell& cell) {
            // CellStart may move the pen, so the advance is added to what it returns.
            pen = CellStart(text, cell, pen, room);
            AddCell(cell, start, pen);
            pen += cell.advance + text.letterSpacing;
        };
        for (std::size_t i = line.begin; i < line.end; ++i)
            add(text.cells[i]);
        // The ellipsis is modelled on the line's first cell, so `line.begin` must index a real
        // cell even when the line has none of its own.
        if (line.hasEllipsis)
            add(EllipsisLike(text.cells[line.begin], text));
        // A run can't go on into the next line, because `runOrigin` and `runPen` belong to this
        // one.
        EndRun();
    }

    std::vector<TextPiece> Finish() &&
    {
        shadows.insert(shadows.end(), outlines.begin(), outlines.end());
        shadows.insert(shadows.end(), fronts.begin(), fronts.end());
        return std::move(shadows);
    }

private:
    void AddCell(const Cell& cell, Vec2 lineStart, float pen)
    {
        const SpanStyle& span = text.styles[cell.style];
        // Pen and rise are in ems of the label's size: at size 40 and scale 0.5 an em is 20 units,
        // so a pen of 1.5 is 30 units along.
        const Vec2 origin = lineStart + Vec2{pen, span.rise} * em;
        // The colour is given explicitly, which keeps the label's tint off pictures. A picture
        // does not end the run around it.
        if (cell.kind == Cell::Kind::Picture)
            fronts.push_back({cell.picture, {origin + cell.box.min * em, origin + cell.box.max * em}, Color()});
        if (cell.kind != Cell::Kind::Glyph)
            return;

        // Styles are compared by address, so two entries with equal contents still make two runs.
        if (&span != runStyle) {
            EndRun();
            runStyle = &span;
            runOrigin = origin;
            runPen = pen;
        }
        // In ems of the run's own size, which PieceOfRun multiplies back: 3 ems along at span size
        // 2 is stored as 1.5.
        const Vec2 place = (Vec2{pen - runPen, 0} + cell.box.min) / span.size;
        run.glyphs.push_back({cell.face, cell.glyph, place.x, place.y});
    }

    void EndRun()
    {
        if (!runStyle)
            return;
        // The front is made before `spread` is set, so it keeps the plain shape. `back` ends up as
        // the outline if there is one, and the shadow copies that wider shape.
        TextPiece back = fronts.emplace_back(PieceOfRun(runStyle->color));
        if (style.outlineWidth > 0) {
            // As a share of the run's em, without `scale`, so the outline shrinks along with
            // scaled text: width 4 at size 40 and span size 2 gives 0.05.
            run.spread = style.outlineWidth / (style.size * runStyle->size);
            back = outlines.emplace_back(PieceOfRun(style.outlineColor));
        }
        if (style.shadowOffset != Vec2()) {
            const Vec2 offset = style.shadowOffset * scale;
            shadows.push_back({back.sprite, {back.rect.min + offset, back.rect.max + offset}, style.shadowColor});
        }
        run = {};
        runStyle = nullptr;
    }

    TextPiece PieceOfRun(std::optional<Color> color) const
    {
        const auto [sprite, box] = PictureOf(run);
        const float runEm = em * runStyle->size;
        return {sprite, {runOrigin + box.min * runEm, runOrigin + box.max * runEm}, color};
    }

    // Held by reference, and `runStyle` points into `text.styles`, so both must outlive the
    // typesetter.
    const ShapedText& text;
    const TextStyle& style;
    float scale;
    float em;

    GlyphRun run;
    const SpanStyle* runStyle = nullptr;
    Vec2 runOrigin;
    float runPen = 0;

    std::vector<TextPiece> shadows;
    std::vector<TextPiece> outlines;
    std::vector<TextPiece> fronts;
};

} // namespace

std::vector<TextPiece> Typeset(const ShapedText& text, const TextBlock& block, const TextStyle& style, Vec2 size)
{
    const float em = style.size * block.scale;
    // Y grows upward. A block 60 high in a box of 100 has its top at 100, 80 or 60 for start,
    // centre and end.
    const float top = size.y - (size.y - block.Height() * em) * ShareBefore(style.vertical);

    Typesetter typesetter(text, style, block.scale);
    for (const TextLine& line : block.lines) {
        // A line wider than the box makes the free space negative, so a centred one overhangs both
        // sides equally.
        const float left = (size.x - line.width * em) * ShareBefore(style.horizontal);
        typesetter.AddLine(line, {left, top - line.baseline * em}, block.room);
    }
    return std::move(typesetter).Finish();
}

} // namespace quorvel
