/*
 * Defines the palette as compile-time constants, generated from one table of hues. QUORVEL_HUES
 * applies a given macro to each row: the first pass defines the base colours, and the second
 * derives six tints from each through detail::Tint. The order matters, because Tint needs white,
 * black, gray and yellow, and the tints need both Tint and their base. QUORVEL_HUES stays defined
 * after this header because ColorUtils.cpp builds its name lookup from it, so a new row gains its
 * constants and its names together.
 */
#pragma once

#include "engine/core/Color.h"

/// Every hue that comes in all seven tints.
#define QUORVEL_HUES(HUE)                                                                                              \
    HUE(gray, 0.5f, 0.5f, 0.5f)                                                                                        \
    HUE(red, 1, 0, 0)                                                                                                  \
    HUE(carrot, 1, 0.25f, 0)                                                                                           \
    HUE(orange, 1, 0.5f, 0)                                                                                            \
    HUE(easeYellow, 1, 0.75f, 0)                                                                                       \
    HUE(yellow, 1, 0.92f, 0.016f)                                                                                      \
    HUE(banana, 0.75f, 1, 0)                                                                                           \
    HUE(limerGreen, 0.5f, 1, 0)                                                                                        \
    HUE(green, 0, 1, 0)                                                                                                \
    HUE(paleGreen, 0, 1, 0.5f)                                                                                         \
    HUE(paleCyan, 0, 1, 0.75f)                                                                                         \
    HUE(cyan, 0, 1, 1)                                                                                                 \
    HUE(cloud, 0, 0.75f, 1)                                                                                            \
    HUE(paleBlue, 0, 0.375f, 1)                                                                                        \
    HUE(blue, 0, 0, 1)                                                                                                 \
    HUE(violet, 0.5f, 0, 1)                                                                                            \
    HUE(purple, 0.75f, 0, 1)                                                                                           \
    HUE(magenta, 1, 0, 1)                                                                                              \
    HUE(pinkerRose, 1, 0, 0.75f)                                                                                       \
    HUE(rose, 1, 0, 0.5f)

/// The library's own palette, named like `red`, `lighter_red` and `darkLess_red`. The game's colours are the theme's.
namespace quorvel::CustomUtils::ColorUtils {

inline constexpr Color white{1, 1, 1};
inline constexpr Color black{0, 0, 0};
// ToHex in ColorUtils.cpp compares against this value and answers with a fixed text, so a change
// here needs one there too.
inline constexpr Color engine_log_color_gray{0.82f, 0.82f, 0.82f};
// For use from code only: the name lookup in ColorUtils.cpp has no entry for it.
inline constexpr Color methodColorHex = Color::FromRgb(0xFF5100);

// The row for red becomes `inline constexpr Color red{1, 0, 0};`.
#define QUORVEL_BASE_COLOR(hue, r, g, b) inline constexpr Color hue{r, g, b};
QUORVEL_HUES(QUORVEL_BASE_COLOR)
#undef QUORVEL_BASE_COLOR

namespace detail {

/// So many quarters of the way to white, or to black when negative. Two tints were set by eye.
constexpr Color Tint(Color base, int quarters)
{
    // Matched by value, not by name. The formula below would give 0.375 in all three channels, so
    // only red differs.
    if (base == gray && quarters == -1)
        return {0.37f, 0.375f, 0.375f};
    // The formula would give (1, 0.94, 0.262), so only blue differs.
    if (base == yellow && quarters == 1)
        return {1, 0.94f, 0.254f};
    // The cast keeps the division from being done in integers, where 3 / 4 is 0. Orange (1, 0.5,
    // 0) at 2 becomes (1, 0.75, 0.5), and at -2 it becomes (0.5, 0.25, 0). Zero gives the base, 4
    // white and -4 black.
    return base + (quarters > 0 ? white - base : base - black) * (static_cast<float>(quarters) / 4);
}

} // namespace detail

// The row's channels fall into the unused `...`, as the base constant already holds them. The
// prefixes here must match those of ALL_TINTS in ColorUtils.cpp, or a name there would refer to no
// constant.
#define QUORVEL_TINTS(hue, ...)                                                                                        \
    inline constexpr Color lighter_##hue = detail::Tint(hue, 3);                                                       \
    inline constexpr Color light_##hue = detail::Tint(hue, 2);                                                         \
    inline constexpr Color lightLess_##hue = detail::Tint(hue, 1);                                                     \
    inline constexpr Color darkLess_##hue = detail::Tint(hue, -1);                                                     \
    inline constexpr Color dark_##hue = detail::Tint(hue, -2);                                                         \
    inline constexpr Color darker_##hue = detail::Tint(hue, -3);
QUORVEL_HUES(QUORVEL_TINTS)
#undef QUORVEL_TINTS

inline constexpr Color brown{0.75f, 0.375f, 0};
// Brown is no row of QUORVEL_HUES, so it has just these two tints, and ColorUtils.cpp lists its
// names by hand. This one is (0.875, 0.6875, 0.5).
inline constexpr Color light_brown = detail::Tint(brown, 2);
inline constexpr Color dark_brown = detail::Tint(brown, -2);

} // namespace quorvel::CustomUtils::ColorUtils
