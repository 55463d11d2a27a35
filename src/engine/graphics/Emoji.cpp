/*
 * Makes sprites from emoji text and keeps them by that text, so a repeated emoji shares one
 * source. The source holds just the decoded characters; the font is asked for the picture when a
 * raster is wanted.
 */
#include "engine/core/PerRun.h"
#include "engine/graphics/Sprite.h"
#include "engine/sdl/Fonts.h"
#include "engine/text/Utf8.h"

#include <map>

namespace quorvel {
namespace {

/// The font's pictures are this wide, and a little less high.
constexpr int Side = 136;

// Centres the picture on clear pixels, so resizing to a square does not distort it: 136 by 128
// gets 4 clear rows above and below. An empty picture becomes one clear pixel.
Bitmap Squared(const Bitmap& picture)
{
    const int side = std::max({picture.Width, picture.Height, 1});
    Bitmap square = Bitmap::Transparent(side, side);
    for (int y = 0; y < picture.Height; ++y) {
        std::copy_n(&picture.At(0, y), picture.Width,
                    &square.At((side - picture.Width) / 2, y + (side - picture.Height) / 2));
    }
    return square;
}

class EmojiSource final : public SpriteSource {
public:
    explicit EmojiSource(std::string_view emoji) : characters(DecodeUtf8(emoji)) {}

    Vec2 Size() const override { return {Side, Side}; }

    Bitmap Rasterise(int width, int height) const override
    {
        const Typeface& font = Fonts::Get(Fonts::Face::Emoji);
        const std::vector<ShapedGlyph> glyphs = font.Shape(characters);
        // Only the first glyph is drawn, and text that shapes to no glyphs gives a clear bitmap.
        return Squared(glyphs.empty() ? Bitmap() : font.Picture(glyphs.front().id)).Resized(width, height);
    }

private:
    std::u32string characters;
};

// The transparent comparison lets find take a string_view without building a string.
struct KnownEmoji : std::map<std::string, Sprite, std::less<>> {};

} // namespace

Sprite Sprite::Emoji(std::string_view emoji)
{
    KnownEmoji& known = PerRun<KnownEmoji>();
    if (const auto found = known.find(emoji); found != known.end())
        return found->second;
    return known.emplace(emoji, Sprite(std::make_shared<EmojiSource>(emoji))).first->second;
}

} // namespace quorvel
