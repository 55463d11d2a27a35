/*
 * Holds a label's text and style, and works out its layout only when something asks for it.
 * CurrentLayout shapes the text once, and FittedTo breaks and typesets it for one size; what
 * depends on the layout goes through these two. The results sit in a mutable Layout, which lets
 * const methods fill it. A change to what was shaped has to go through Invalidate, or the old
 * layout would stay in use.
 */
#include "engine/text/TextLabel.h"

#include "engine/graphics/Painter.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Typesetting.h"
#include "engine/text/Utf8.h"

#include <atomic>

namespace quorvel {
namespace {

/// In ems. A rectangle with no extent on an axis sets no bound there.
float RoomIn(float extent, const TextStyle& style)
{
    // An extent of 104 at size 52 is 2 ems. A size of zero or less sets no bound either, which
    // avoids dividing by it.
    return extent > 0 && style.size > 0 ? extent / style.size : Unbounded;
}

std::uint64_t NextEdition()
{
    // The numbers only have to be unique across labels, and order no other memory, so relaxed is
    // enough.
    static std::atomic<std::uint64_t> last;
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

struct TextLabel::Layout {
    ShapedText shaped;
    float naturalWidth = 0;

    /// The answer to the last PreferredHeight.
    std::optional<float> measuredWidth;
    float measuredHeight = 0;

    // Kept apart from the measured height, so that asking for a preferred height does not discard
    // the fit that Draw uses.
    std::optional<Vec2> fittedSize;
    TextBlock block;
    std::vector<TextPiece> pieces;
};

TextLabel::TextLabel(std::string text, TextStyle style) : text(std::move(text)), style(style), edition(NextEdition())
{
    Tint = style.color;
}

// Defined here because unique_ptr needs the complete Layout to delete it, and the header only
// declares it.
TextLabel::~TextLabel() = default;

const std::string& TextLabel::Text() const
{
    return text;
}

void TextLabel::SetText(std::string newText)
{
    if (newText == text)
        return;
    text = std::move(newText);
    Invalidate();
}

std::string TextLabel::PlainText() const
{
    std::string plain;
    for (const Span& span : ParseMarkup(text, style.size))
        plain += EncodeUtf8(span.text);
    return plain;
}

const TextStyle& TextLabel::Style() const
{
    return style;
}

void TextLabel::SetStyle(const TextStyle& newStyle)
{
    // Set even when the style turns out equal, so a Tint that was changed on its own goes back to
    // the style's colour.
    Tint = newStyle.color;
    if (std::exchange(style, newStyle) != style)
        Invalidate();
}

void TextLabel::SetInlineSprites(std::vector<Sprite> sprites)
{
    if (std::exchange(inlineSprites, std::move(sprites)) != inlineSprites)
        Invalidate();
}

float TextLabel::PreferredWidth() const
{
    return CurrentLayout().naturalWidth * style.size;
}

float TextLabel::PreferredHeight(float width) const
{
    Layout& current = CurrentLayout();
    // exchange stores the new width and returns the old one, so the text is fitted again only when
    // the width differs or none was stored.
    if (std::exchange(current.measuredWidth, width) != width) {
        const Vec2 room{RoomIn(width, style), Unbounded};
        current.measuredHeight = FitText(current.shaped, room, style.wrap, style.minScale).Height() * style.size;
    }
    return current.measuredHeight;
}

float TextLabel::FittedSize() const
{
    return FittedTo(Object().Size()).block.scale * style.size;
}

bool TextLabel::Overflows() const
{
    return FittedTo(Object().Size()).block.isCut;
}

bool TextLabel::HasMissingGlyph() const
{
    return CurrentLayout().shaped.hasMissingGlyph;
}

Rect TextLabel::InkedRect() const
{
    const std::vector<TextPiece>& pieces = FittedTo(Object().Size()).pieces;
    if (pieces.empty())
        return {};
    Rect inked = pieces.front().rect;
    for (const TextPiece& piece : pieces)
        inked = {{std::min(inked.min.x, piece.rect.min.x), std::min(inked.min.y, piece.rect.min.y)},
                 {std::max(inked.max.x, piece.rect.max.x), std::max(inked.max.y, piece.rect.max.y)}};
    return inked;
}

void TextLabel::Draw(Painter& painter, Rect rect) const
{
    for (const TextPiece& piece : FittedTo(rect.Size()).pieces) {
        const Color color = piece.color ? piece.color->WithAlpha(piece.color->a * Tint.a) : Tint;
        painter.DrawSprite(piece.sprite, {rect.min + piece.rect.min, rect.min + piece.rect.max}, color);
    }
}

TextLabel::Layout& TextLabel::CurrentLayout() const
{
    if (!layout) {
        const Fonts::Face face = style.font == Font::Bold ? Fonts::Face::Bold : Fonts::Face::Medium;
        const float letterSpacing = style.size > 0 ? style.letterSpacing / style.size : 0;
        ShapedText shaped = ShapeText(ParseMarkup(text, style.size), face, letterSpacing, inlineSprites);
        const float naturalWidth = NaturalWidth(shaped);
        layout = std::make_unique<Layout>(Layout{std::move(shaped), naturalWidth});
    }
    return *layout;
}

const TextLabel::Layout& TextLabel::FittedTo(Vec2 size) const
{
    Layout& current = CurrentLayout();
    if (std::exchange(current.fittedSize, size) != size) {
        const Vec2 room{RoomIn(size.x, style), RoomIn(size.y, style)};
        current.block = FitText(current.shaped, room, style.wrap, style.minScale);
        // At a size of zero or less there are no pieces, so Draw paints nothing and InkedRect is
        // empty.
        current.pieces =
            style.size > 0 ? Typeset(current.shaped, current.block, style, size) : std::vector<TextPiece>();
    }
    return current;
}

std::optional<std::uint64_t> TextLabel::Look() const
{
    // Tint goes in beside the edition, since a change of Tint alone takes no new edition.
    return LookPrint().Add(Tint, edition).Value;
}

void TextLabel::Invalidate()
{
    edition = NextEdition();
    // This ends the references that FittedTo handed out. It comes before InvalidateLayout so that
    // a size asked for from then on is worked out anew.
    layout.reset();
    InvalidateLayout();
}

} // namespace quorvel
