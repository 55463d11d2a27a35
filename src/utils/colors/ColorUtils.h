#pragma once

#include "utils/colors/NamedColors.h"

#include <string>
#include <string_view>

namespace quorvel::CustomUtils::ColorUtils {

inline constexpr bool IsDarkMode = true;
inline constexpr float blackLowFactor = 0;
inline constexpr float blackHighFactor = 0.3f;

Color NewAlpha(Color color, float alpha);
/// Alpha is not compared.
bool EqualColor(Color a, Color b);

/// "#RRGGBBAA". The channels are cut, not rounded: 0.5 is 7F.
std::string ToHex(Color color);
/// "#RRGGBB"
std::string ToHex6(Color color);
/// The "#" may be left out. A text that is no hex colour is logged, and gives the default.
Color FromHex(std::string_view hex, Color defaultColor = white);
/// Six or eight hex digits, with no "#".
bool IsHexCodeColor(std::string_view text);

// These take an exact name of the palette, or a text with a "#". Any other name is white.
Color ToColor(std::string_view colorName);
std::string ToHex(std::string_view colorName);
std::string ToLogHex(std::string_view colorName);

Color ToLogColor(Color color);

/// Clamped, and always opaque.
Color BlendColor(Color a, Color b, float percent);
/// Darker, the greener it is.
Color blackyColor(Color color);
float calculateBlackFactor(Color color);

} // namespace quorvel::CustomUtils::ColorUtils
