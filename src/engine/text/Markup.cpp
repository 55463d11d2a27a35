/*
 * Turns markup into styled spans in one pass from left to right. A '<' is tried as a tag: if
 * accepted, it changes the current style or adds a character or a sprite, and if refused, it is
 * appended as text. The style is copied into a span only when text or a sprite arrives, so tags
 * with nothing between them leave no empty span. Nestable properties have a stack each, so tags of
 * different names may cross.
 */
#include "engine/text/Markup.h"

#include "engine/text/TextLabel.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace quorvel {
namespace {

// This counts both brackets. A '>' further away does not close the tag, and the '<' then shows as
// text.
constexpr std::size_t LongestTag = 40;
/// In ems. No tag can ask for a glyph that would not fit in memory.
constexpr float LongestLength = 20;
constexpr float SmallestSize = 0.01f;
// NaturalWidth divides by one minus the fraction, so this has to stay below 1.
constexpr float WidestIndent = 0.9f;

struct Length {
    enum class Unit { Plain, Em, Percent };

    float amount = 0;
    Unit unit = Unit::Plain;
    bool hasSign = false;
};

std::optional<Length> ParseLength(std::string_view text)
{
    Length length{.hasSign = text.starts_with('+') || text.starts_with('-')};
    // from_chars reads a minus sign but not a plus. It also accepts "inf" and "nan", which the
    // finite check below turns away.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.begin(), text.end(), length.amount);
    if (error != std::errc() || !std::isfinite(length.amount))
        return {};

    const std::string_view unit(end, text.end());
    if (unit == "em")
        length.unit = Length::Unit::Em;
    else if (unit == "%")
        length.unit = Length::Unit::Percent;
    else if (!unit.empty() && unit != "px")
        return {};
    return length;
}

std::string_view Unquoted(std::string_view value)
{
    const bool isQuoted = value.size() >= 2 && value.starts_with('"') && value.ends_with('"');
    return isQuoted ? value.substr(1, value.size() - 2) : value;
}

/// The values of the tags of one name that are still open.
template <class T>
class Nesting {
public:
    void Open(T& current, T value) { outer.push_back(std::exchange(current, value)); }
    void Close(T& current)
    {
        // With nothing open the value stays as it is, yet Parser::Close still accepts the tag, so
        // a stray closing tag does not show as text.
        if (outer.empty())
            return;
        current = outer.back();
        outer.pop_back();
    }

private:
    std::vector<T> outer;
};

class Parser {
public:
    // ToEms divides by the label size, so zero or less is replaced by 1.
    explicit Parser(float labelSize) : labelSize(labelSize > 0 ? labelSize : 1) {}

    std::vector<Span> Parse(std::string_view markup) &&
    {
        while (!markup.empty()) {
            const std::size_t end = markup.front() == '<' ? markup.substr(0, LongestTag).find('>') : markup.npos;
            if (end != markup.npos && ApplyTag(markup.substr(1, end - 1))) {
                markup.remove_prefix(end + 1);
            } else {
                // The search starts at 1 so that a refused '<' is consumed along with the text
                // after it. From 0 it would be found again, nothing would be removed and the loop
                // would not end.
                const std::string_view text = markup.substr(0, markup.find('<', 1));
                Append(DecodeUtf8(text));
                markup.remove_prefix(text.size());
            }
        }
        return std::move(spans);
    }

private:
    void Append(std::u32string_view text)
    {
        // The flag starts out true, so back() has a span to refer to. It is true after a sprite as
        // well, which keeps text out of the sprite's span.
        if (std::exchange(needsNewSpan, false))
            spans.push_back({.style = style});
        spans.back().text += text;
    }

    bool ApplyTag(std::string_view written)
    {
        std::string tag(written);
        std::ranges::transform(tag, tag.begin(), [](unsigned char c) { return std::tolower(c); });
        if (tag == "br" || tag == "lt") {
            // This returns before needsNewSpan is set, so the character joins the text around it
            // in one span.
            Append(tag == "br" ? U"\n" : U"<");
            return true;
        }

        const std::string_view name = std::string_view(tag).substr(0, tag.find('='));
        // A tag without '=' has an empty value; the min keeps substr from starting past the end,
        // which would throw.
        const std::string_view value = Unquoted(std::string_view(tag).substr(std::min(name.size() + 1, tag.size())));
        const bool applied = tag.starts_with('/') ? Close(tag.substr(1)) : Open(name, value);
        needsNewSpan |= applied;
        return applied;
    }

    bool Open(std::string_view name, std::string_view value)
    {
        if (name == "b" && value.empty()) {
            bolds.Open(style.bold, true);
            return true;
        }
        if (name == "color") {
            const std::optional<Color> color = Color::Parse(value);
            if (color)
                colors.Open(style.color, color);
            return color.has_value();
        }
        if (name == "sprite" || name == "sprite index")
            return AddSprite(value);
        const std::optional<Length> length = ParseLength(value);
        return length && OpenLength(name, *length);
    }

    bool OpenLength(std::string_view name, Length length)
    {
        if (name == "size") {
            // A signed size is a change from the label's size: at 52, "+13" gives 13 / 52 + 1 =
            // 1.25, and "-50%" gives 0.5. An enclosing size tag has no influence on either.
            const float size = ToEms(length, 1, 1) + (length.hasSign ? 1 : 0);
            sizes.Open(style.size, std::max(size, SmallestSize));
        } else if (name == "voffset") {
            rises.Open(style.rise, ToEms(length, style.size, style.size));
        } else if (name == "line-height") {
            lineHeights.Open(style.lineHeight, std::max(ToEms(length, style.size, style.size * NormalLineHeight), 0.f));
        } else if (name == "indent") {
            // An indent replaces the one before it, and one closing tag ends them all.
            const bool isFraction = length.unit == Length::Unit::Percent;
            style.indent = isFraction ? 0 : ToEms(length, style.size, 0);
            style.indentFraction = isFraction ? std::clamp(length.amount / 100, 0.f, WidestIndent) : 0;
        } else {
            return false;
        }
        return true;
    }

    bool Close(std::string_view name)
    {
        if (name == "b")
            bolds.Close(style.bold);
        else if (name == "color")
            colors.Close(style.color);
        else if (name == "size")
            sizes.Close(style.size);
        else if (name == "voffset")
            rises.Close(style.rise);
        else if (name == "line-height")
            lineHeights.Close(style.lineHeight);
        else if (name == "indent")
            style.indent = style.indentFraction = 0;
        else
            return false;
        return true;
    }

    bool AddSprite(std::string_view value)
    {
        int index = 0;
        const auto [end, error] = std::from_chars(value.begin(), value.end(), index);
        // Only the form of the index is checked here. One past the label's sprites is dealt with
        // in ShapeText.
        if (error != std::errc() || end != value.end() || index < 0)
            return false;
        spans.push_back({.style = style, .sprite = index});
        return true;
    }

    /// `em` and `whole` are what "1em" and "100%" stand for.
    float ToEms(Length length, float em, float whole) const
    {
        const float unit = length.unit == Length::Unit::Em        ? em
                           : length.unit == Length::Unit::Percent ? whole / 100
                                                                  : 1 / labelSize;
        return std::clamp(length.amount * unit, -LongestLength, LongestLength);
    }

    float labelSize;
    std::vector<Span> spans;
    bool needsNewSpan = true;
    SpanStyle style;
    Nesting<bool> bolds;
    Nesting<std::optional<Color>> colors;
    Nesting<float> sizes;
    Nesting<float> rises;
    Nesting<std::optional<float>> lineHeights;
};

} // namespace

std::vector<Span> ParseMarkup(std::string_view markup, float labelSize)
{
    return Parser(labelSize).Parse(markup);
}

std::string EscapeMarkup(std::string_view text)
{
    std::string escaped;
    // A tag can start only at '<', so '>' may stay. The bytes of longer UTF-8 characters are 0x80
    // or above, so none is mistaken for '<' and going byte by byte leaves them whole.
    for (const char byte : text)
        escaped += byte == '<' ? "<lt>" : std::string_view(&byte, 1);
    return escaped;
}

} // namespace quorvel
