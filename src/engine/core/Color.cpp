/*
 * Turns text into a Color and a Color back into packed or HTML form. A leading '#' sends the text
 * to the hex reader, and anything else is looked up in a table of names; both give nullopt for
 * text they do not know. On the way out, the HTML form is cut from the packed one, so the two
 * agree on rounding.
 */
#include "engine/core/Color.h"

#include "engine/core/Math.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quorvel {
namespace {

constexpr std::pair<std::string_view, int> NamedColors[] = {
    {"aqua", 0x00FFFF},     {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF},   {"gray", 0x808080},    {"green", 0x008000},  {"grey", 0x808080},
    {"lime", 0x00FF00},     {"lightblue", 0xADD8E6}, {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},    {"orange", 0xFFA500},    {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},     {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
};

std::optional<Color> ParseName(std::string_view text)
{
    const auto lower = [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); };
    for (const auto& [name, rgb] : NamedColors) {
        // Only the text is lowered, so the names in the table must stay in lower case.
        if (std::ranges::equal(text, name, {}, lower))
            return Color::FromRgb(rgb);
    }
    return std::nullopt;
}

std::optional<Color> ParseHex(std::string_view digits)
{
    const std::size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8)
        return std::nullopt;

    const std::size_t width = size <= 4 ? 1 : 2;
    // Alpha starts at 255, so that the forms without it are opaque.
    std::uint8_t bytes[] = {0, 0, 0, 255};
    for (std::size_t channel = 0; channel < size / width; ++channel) {
        const char* first = digits.data() + channel * width;
        // Stopping early means a character that is no hex digit: "#12G" is refused.
        if (std::from_chars(first, first + width, bytes[channel], 16).ptr != first + width)
            return std::nullopt;
        // Repeats the digit: 8 becomes 0x88, and F becomes 0xFF.
        if (width == 1)
            bytes[channel] *= 0x11;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Returns 32 unsigned bits, so that shifting alpha up by 24 cannot overflow.
std::uint32_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255));
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text)
{
    return text.starts_with('#') ? ParseHex(text.substr(1)) : ParseName(text);
}

std::uint32_t Color::ToArgb() const
{
    return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b);
}

std::string Color::ToHtml() const
{
    return fmt::format("#{:06X}", ToArgb() & 0xFFFFFF);
}

} // namespace quorvel
