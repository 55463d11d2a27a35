#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

/// Channels from 0 to 1, alpha not premultiplied. The default is opaque white, which tints nothing.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255)
    {
        return {float(red) / 255, float(green) / 255, float(blue) / 255, float(alpha) / 255};
    }
    /// `Color::FromRgb(0x2B3A55)`
    static constexpr Color FromRgb(int rgb) { return FromBytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

    /// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name such as "red".
    static std::optional<Color> Parse(std::string_view text);

    /// 0xAARRGGBB, each channel clamped and rounded half to even.
    std::uint32_t ToArgb() const;
    /// "#RRGGBB"
    std::string ToHtml() const;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
    constexpr bool operator==(const Color&) const = default;
};

} // namespace quorvel
