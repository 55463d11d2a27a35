#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Layout.h"
#include "engine/graphics/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class Font { Bold, Medium };

/// Lengths are in the object's local units, so a label in the world has a size of about 1.
struct TextStyle {
    float size = 52;
    Color color;
    Font font = Font::Bold;
    Align horizontal = Align::Center;
    /// Centring goes by the capitals' height, so a letter sits in the middle of its tile.
    Align vertical = Align::Center;
    bool wrap = true;
    /// Text that does not fit shrinks, down to this fraction of its size, and is then cut with an ellipsis.
    float minScale = 0.6f;
    float letterSpacing = 0;
    float outlineWidth = 0;
    Color outlineColor;
    /// No shadow while it is zero.
    Vec2 shadowOffset;
    Color shadowColor{0, 0, 0, 0.25f};

    bool operator==(const TextStyle&) const = default;
};

/// UTF-8 text in its object's rectangle, with colour emoji and the tags <b> <br> <color> <size> <sprite>
/// <line-height> <indent> and <voffset>. A tag need not be closed; broken markup shows as text.
///
/// The style's colour becomes the graphic's Tint, which colours the plain text. Tagged colours, emoji and inline
/// sprites take only its alpha.
class TextLabel : public Graphic, public SizeSource {
public:
    explicit TextLabel(std::string text = {}, TextStyle style = {});
    ~TextLabel() override;

    const std::string& Text() const;
    void SetText(std::string text);
    /// As the player reads it, with the markup removed.
    std::string PlainText() const;

    const TextStyle& Style() const;
    void SetStyle(const TextStyle& style);
    /// What <sprite=N> and <sprite index=N> show.
    void SetInlineSprites(std::vector<Sprite> sprites);
    const std::vector<Sprite>& InlineSprites() const { return inlineSprites; }

    float PreferredWidth() const override;
    float PreferredHeight(float width) const override;

    /// The size it is drawn at, after shrinking.
    float FittedSize() const;
    /// Some text had to be cut.
    bool Overflows() const;
    /// A character is in none of the fonts, or a sprite tag has no sprite.
    bool HasMissingGlyph() const;
    /// Where its letters land in its object's rectangle, from that rectangle's bottom left; empty when it shows none.
    Rect InkedRect() const;

    void Draw(Painter& painter, Rect rect) const override;
    std::optional<std::uint64_t> Look() const override;

private:
    struct Layout;

    Layout& CurrentLayout() const;
    const Layout& FittedTo(Vec2 size) const;
    void Invalidate();

    std::string text;
    TextStyle style;
    std::vector<Sprite> inlineSprites;
    /// Taken anew, from one count for all labels, whenever the text, the style or the sprites change.
    std::uint64_t edition;
    /// Made when first needed, and dropped when the text, the style or the sprites change.
    mutable std::unique_ptr<Layout> layout;
};

/// Text from a player or a server enters markup only through here.
std::string EscapeMarkup(std::string_view text);

} // namespace quorvel
