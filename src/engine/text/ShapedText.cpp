/*
 * Turns styled spans into cells, choosing a font for each character and pictures for emoji.
 * ShapeText appends a span's style before its content, and the Shaper stamps new cells with the
 * index of the last style. Characters wait in pending so that neighbours are shaped in one call. A
 * change of face, a cell added directly or the end of the span's text flushes them first, which
 * keeps the cells in text order and in their own style.
 */
#include "engine/text/ShapedText.h"

#include "engine/text/Utf8.h"

#include <algorithm>

namespace quorvel {
namespace {

using Fonts::Face;

constexpr float PictureHeight = 1.15f;
constexpr float PictureMargin = 0.04f;

constexpr char32_t Joiner = 0x200D;
constexpr char32_t AsText = 0xFE0E;
constexpr char32_t AsEmoji = 0xFE0F;
constexpr char32_t Keycap = 0x20E3;
/// Arrows and shapes below this are plain symbols unless they are marked as emoji.
constexpr char32_t FirstPictograph = 0x2600;

constexpr bool IsBetween(char32_t character, char32_t first, char32_t last)
{
    return character >= first && character <= last;
}

// Such characters get no cell. Line feeds and tabs fall in this range too, so AddText has to
// handle them before it asks.
constexpr bool IsInvisible(char32_t c)
{
    return c < ' ' || IsBetween(c, 0x7F, 0x9F) || IsBetween(c, 0x200B, 0x200F) || IsBetween(c, 0xFE00, 0xFE0F) ||
           c == 0xFEFF;
}

constexpr bool IsFlagLetter(char32_t character)
{
    return IsBetween(character, 0x1F1E6, 0x1F1FF);
}

constexpr bool ModifiesEmoji(char32_t c)
{
    return c == AsEmoji || c == Keycap || IsBetween(c, 0x1F3FB, 0x1F3FF) || IsBetween(c, 0xE0020, 0xE007F);
}

/// How many characters the emoji that the text starts with has; 0 when it starts with none.
std::size_t EmojiLength(std::u32string_view text)
{
    const char32_t first = text[0];
    const char32_t second = text.size() > 1 ? text[1] : 0;
    // The second character can settle the matter. Otherwise a character from 0x2600 on counts as
    // an emoji, and one between 0x2000 and there only when the fallback font lacks it. So a plain
    // '1' stays text, while '1', 0xFE0F, 0x20E3 is one emoji of three characters, provided the
    // emoji font has the digit.
    const bool wanted = second == AsEmoji || second == Keycap ||
                        (second != AsText && first > 0x2000 && !IsInvisible(first) &&
                         (first >= FirstPictograph || !Fonts::Get(Face::Fallback).Has(first)));
    if (!wanted || first <= ' ' || !Fonts::Get(Face::Emoji).Has(first))
        return 0;
    // Flag letters go in pairs, so four in a row make two flags.
    if (IsFlagLetter(first))
        return IsFlagLetter(second) ? 2 : 1;

    std::size_t length = 1;
    while (length < text.size()) {
        // A joiner is taken only together with a pictograph after it; a dangling one is left for
        // AddText to drop.
        if (ModifiesEmoji(text[length]))
            length += 1;
        else if (text[length] == Joiner && length + 1 < text.size() && text[length + 1] >= FirstPictograph)
            length += 2;
        else
            break;
    }
    return length;
}

Cell GlyphCell(const ShapedGlyph& glyph, Face face, std::size_t style, float size)
{
    return {.kind = glyph.character == ' ' ? Cell::Kind::Space : Cell::Kind::Glyph,
            .style = style,
            .advance = glyph.advance * size,
            .breakAfter = glyph.character == ' ' || glyph.character == '-' || glyph.character == U'—',
            .face = face,
            .glyph = glyph.id,
            .box = {glyph.offset * size, glyph.offset * size}};
}

class Shaper {
public:
    explicit Shaper(ShapedText& result) : result(result) {}

    void AddText(std::u32string_view text, Face face)
    {
        while (!text.empty()) {
            const char32_t character = text[0] == '\t' ? ' ' : text[0];
            const std::size_t emojiLength = EmojiLength(text);
            if (emojiLength > 0)
                AddPicture(Sprite::Emoji(EncodeUtf8(text.substr(0, emojiLength))));
            else if (character == '\n')
                Add({.kind = Cell::Kind::LineFeed});
            else if (!IsInvisible(character))
                AddCharacter(character, Fonts::Get(face).Has(character) ? face : Face::Fallback);
            text.remove_prefix(std::max<std::size_t>(emojiLength, 1));
        }
        ShapePending();
    }

    void AddPicture(const Sprite& picture)
    {
        // The scale below divides by this height.
        if (picture.Size().y <= 0) {
            result.hasMissingGlyph = true;
            return;
        }
        const float size = result.styles.back().size;
        // The width keeps the picture's proportions. A square one at size 1 is 1.15 high and
        // advances 1.15 + 2 * 0.04 = 1.23.
        const Vec2 extent = picture.Size() * (PictureHeight * size / picture.Size().y);
        const float advance = extent.x + 2 * PictureMargin * size;
        // An enlarged picture stays level with the ordinary text around it.
        const Vec2 center{advance / 2, CapHeight / 2 * std::min(size, 1.f)};
        Add({.kind = Cell::Kind::Picture, .advance = advance, .picture = picture, .box = Rect::Around(center, extent)});
    }

private:
    void Add(Cell cell)
    {
        ShapePending();
        cell.style = result.styles.size() - 1;
        result.cells.push_back(std::move(cell));
    }

    void AddCharacter(char32_t character, Face face)
    {
        if (face != pendingFace)
            ShapePending();
        pendingFace = face;
        pending += character;
    }

    void ShapePending()
    {
        if (pending.empty())
            return;
        for (const ShapedGlyph& glyph : Fonts::Get(pendingFace).Shape(pending)) {
            // Glyph 0 is what a font gives for a character that it lacks.
            result.hasMissingGlyph |= glyph.id == 0;
            result.cells.push_back(GlyphCell(glyph, pendingFace, result.styles.size() - 1, result.styles.back().size));
        }
        pending.clear();
    }

    ShapedText& result;
    /// Neighbours in one face are shaped together, which kerns them.
    std::u32string pending;
    Face pendingFace = Face::Bold;
};

} // namespace

ShapedText ShapeText(std::span<const Span> spans, Face face, float letterSpacing, std::span<const Sprite> sprites)
{
    ShapedText result{.letterSpacing = letterSpacing};
    Shaper shaper(result);
    for (const Span& span : spans) {
        result.styles.push_back(span.style);
        // The parser sets no upper bound on the index, so one past the end becomes a default
        // Sprite. The comparison is signed because the index is an int.
        if (span.sprite)
            shaper.AddPicture(*span.sprite < std::ssize(sprites) ? sprites[*span.sprite] : Sprite());
        else
            shaper.AddText(span.text, span.style.bold ? Face::Bold : face);
    }
    return result;
}

Cell EllipsisLike(const Cell& cell, const ShapedText& text)
{
    // Pictures and line feeds set no face, so the mark in their style comes in Cell's default,
    // Bold.
    return GlyphCell(Fonts::Get(cell.face).Shape(U"…").front(), cell.face, cell.style, text.styles[cell.style].size);
}

} // namespace quorvel
