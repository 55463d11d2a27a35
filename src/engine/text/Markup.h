#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// From one baseline to the next, in ems.
inline constexpr float NormalLineHeight = 1.2f;

/// What the tags around a piece of text ask for. Lengths are in ems of the label's own size.
struct SpanStyle {
    bool bold = false;
    std::optional<Color> color;
    float size = 1;
    float rise = 0;
    /// How far down a line that ends in this span puts the next.
    std::optional<float> lineHeight;
    float indent = 0;
    /// The same, as a fraction of the label's width.
    float indentFraction = 0;
};

/// Text in one style, or one inline sprite. <br> has become a line feed.
struct Span {
    SpanStyle style;
    std::u32string text;
    std::optional<int> sprite;
};

/// Never fails: what is not a well-formed tag is text. `labelSize` is what lengths without a unit are measured against.
std::vector<Span> ParseMarkup(std::string_view markup, float labelSize);

} // namespace quorvel
