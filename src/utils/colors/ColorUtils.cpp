/*
 * Converts colours to and from hex text and palette names, and blends them. A text with a "#" is
 * handled as hex, and anything else is looked up by ByName in a table generated from the same hue
 * list that defines the constants. Failed parsing is logged, whereas an unknown name quietly
 * becomes white.
 */
#include "utils/colors/ColorUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "utils/values/OtherUtils.h"

#include <fmt/format.h>

#include <unordered_map>

namespace quorvel::CustomUtils::ColorUtils {
namespace {

Color ByName(std::string_view name)
{
    // clang-format off
#define NAMED(color) {#color, color},
#define ALL_TINTS(hue, ...) \
    NAMED(lighter_##hue) NAMED(light_##hue) NAMED(lightLess_##hue) NAMED(hue) \
    NAMED(darkLess_##hue) NAMED(dark_##hue) NAMED(darker_##hue)
    // Built once, on the first call. The keys are string literals made by the macros, so the views
    // stay valid.
    static const std::unordered_map<std::string_view, Color> colors{
        QUORVEL_HUES(ALL_TINTS)
        NAMED(light_brown) NAMED(brown) NAMED(dark_brown)
        NAMED(white) NAMED(black) NAMED(engine_log_color_gray)
    };
#undef ALL_TINTS
#undef NAMED
    // clang-format on
    const auto found = colors.find(name);
    return found != colors.end() ? found->second : white;
}

// Looks anywhere in the text, not just at its start.
bool HasHash(std::string_view text)
{
    return text.find('#') != std::string_view::npos;
}

// Expects 0 to 1, since nothing clamps here: 1 gives 255, or FF.
unsigned CutToByte(float channel)
{
    return static_cast<unsigned>(OtherUtils::ToInt(channel * 255));
}

} // namespace

Color NewAlpha(Color color, float alpha)
{
    return color.WithAlpha(alpha);
}

bool EqualColor(Color a, Color b)
{
    return a.WithAlpha(1) == b.WithAlpha(1);
}

std::string ToHex(Color color)
{
    return fmt::format("{}{:02X}", ToHex6(color), CutToByte(color.a));
}

std::string ToHex6(Color color)
{
    return fmt::format("#{:02X}{:02X}{:02X}", CutToByte(color.r), CutToByte(color.g), CutToByte(color.b));
}

Color FromHex(std::string_view hex, Color defaultColor)
{
    const std::string text = fmt::format("{}{}", HasHash(hex) ? "" : "#", hex);
    const auto color = Color::Parse(text);
    if (!color)
        Log::Error("[ColorUtils] Cannot parse color from hex: " + text);
    return color.value_or(defaultColor);
}

bool IsHexCodeColor(std::string_view text)
{
    return OtherUtils::IsHexCode6(text) || OtherUtils::IsHexCode8(text);
}

Color ToColor(std::string_view colorName)
{
    return HasHash(colorName) ? FromHex(colorName) : ByName(colorName);
}

std::string ToHex(std::string_view colorName)
{
    // Returned as it came, without a check that it is valid hex.
    if (HasHash(colorName))
        return std::string(colorName);
    const Color color = ByName(colorName);
    // Cutting 0.82 * 255 = 209.1 would give D1, so this colour has its text fixed at D2.
    return color == engine_log_color_gray ? "#D2D2D2" : ToHex6(color);
}

std::string ToLogHex(std::string_view colorName)
{
    return ToHex(colorName);
}

Color ToLogColor(Color color)
{
    return color;
}

Color BlendColor(Color a, Color b, float percent)
{
    return Lerp(a, b, Clamp01(percent)).WithAlpha(1);
}

Color blackyColor(Color color)
{
    return BlendColor(color, black, calculateBlackFactor(color));
}

float calculateBlackFactor(Color color)
{
    // Only green counts: pure green gets 0.3 and ends as (0, 0.7, 0), while pure red gets 0 and
    // keeps its channels.
    return Lerp(blackLowFactor, blackHighFactor, Clamp01(color.g));
}

} // namespace quorvel::CustomUtils::ColorUtils
