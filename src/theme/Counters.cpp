/*
 * Builds SVG text for digits, a slash and page dots, and hands it to the engine as sprites. Digits
 * and the slash go through StrokedPath, which draws one path twice, first as a lowered shadow and
 * then as the face, in the pair of colours that InkOf picks. Each sprite gets a key that spells
 * out the choices behind its drawing, and a closure that writes the SVG from its own copies.
 */
#include "theme/Counters.h"

#include "theme/Palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace quorvel::theme {

namespace {

constexpr Vec2 DigitSize{64, 104};
// The paths leave room for this width: their lowest points lie at y 88, so half a stroke (8) and
// the shadow's drop (5) end at 101 of 104.
constexpr int Stroke = 16;
/// How far below the face its shadow lies.
constexpr int ShadowDrop = 5;

/// Each digit's strokes, in a box of the digit's size with room for the stroke and the shadow.
constexpr std::array<std::string_view, 10> DigitPaths{
    "M32 14A20 36 0 1 1 32 86A20 36 0 1 1 32 14Z",
    "M20 28L34 14V86",
    "M13 32C13 18 22 12 32 12 44 12 51 20 51 31 51 48 13 66 13 86H51",
    "M14 22C19 15 25 12 32 12 44 12 50 20 50 29 50 40 41 47 29 47 43 47 52 55 52 67 52 80 42 88 31 88 23 88 16 84 12 "
    "78",
    "M42 86V14L11 62H54",
    "M49 14H18L15 45C20 42 26 40 32 40 44 40 52 50 52 63 52 77 43 88 30 88 22 88 16 85 12 80",
    "M46 18C41 14 36 12 31 12 19 12 12 27 12 52 12 74 20 88 32 88 44 88 52 78 52 66 52 54 44 45 32 45 22 45 13 52 12 "
    "60",
    "M12 14H52L26 86",
    "M32 14A16 16.5 0 1 1 32 47A16 16.5 0 1 1 32 14ZM32 47A20 19.5 0 1 1 32 86A20 19.5 0 1 1 32 47Z",
    "M18 82C23 86 28 88 33 88 45 88 52 73 52 48 52 26 44 12 32 12 20 12 12 22 12 34 12 46 20 55 32 55 42 55 51 48 52 "
    "40",
};
constexpr std::string_view SlashPath = "M46 12L18 88";

// Inside this unnamed namespace the name hides the palette's colour Ink.
struct Ink {
    Color face;
    Color shadow;
};

Ink InkOf(DigitColor color)
{
    return color == DigitColor::Honey ? Ink{Honey, HoneyEdge} : Ink{White, Night.WithAlpha(0.35f)};
}

Sprite StrokedPath(std::string_view name, std::string_view path, DigitColor color)
{
    const Ink ink = InkOf(color);
    // The closure owns a copy of the path, so it does not depend on the caller's text when it
    // runs.
    const auto svg = [path = std::string(path), ink] {
        constexpr auto stroke = R"(fill="none" stroke-width="{}" stroke-linecap="round" stroke-linejoin="round")";
        const std::string style = fmt::format(fmt::runtime(stroke), Stroke);
        // The shadow's line needs the svg delimiter: its text holds a bracket followed by a quote,
        // which would end a plain raw string.
        return fmt::format(R"(<svg width="{}" height="{}">)"
                           R"svg(<path d="{}" transform="translate(0 {})" {} stroke="{}" stroke-opacity="{}"/>)svg"
                           R"(<path d="{}" {} stroke="{}"/></svg>)",
                           DigitSize.x, DigitSize.y, path, ShadowDrop, style, ink.shadow.ToHtml(), ink.shadow.a, path,
                           style, ink.face.ToHtml());
    };
    return Sprite::FromSvg({.key = fmt::format("counter {} {}", name, int(color)), .size = DigitSize, .svg = svg});
}

} // namespace

Sprite Digit(int digit, DigitColor color)
{
    // The key is made from the clamped number too, so 12 and 9 ask for the same drawing.
    const int shown = std::clamp(digit, 0, 9);
    return StrokedPath(fmt::format("digit {}", shown), DigitPaths[std::size_t(shown)], color);
}

Sprite DigitSlash(DigitColor color)
{
    return StrokedPath("slash", SlashPath, color);
}

Sprite PageDot(bool isCurrent)
{
    const float side = isCurrent ? 36 : 24;
    const auto svg = [=] {
        if (!isCurrent)
            return fmt::format(R"(<svg width="{0}" height="{0}"><circle cx="{1}" cy="{1}" r="{1}" fill="{2}"/></svg>)",
                               side, side / 2, PaperEdge.ToHtml());
        // The outer radius of 18 and the inner one of 14 leave a ring 4 units wide.
        return fmt::format(R"(<svg width="{0}" height="{0}"><circle cx="{1}" cy="{1}" r="{1}" fill="{2}"/>)"
                           R"(<circle cx="{1}" cy="{1}" r="{3}" fill="{4}"/></svg>)",
                           side, side / 2, SkyEdge.ToHtml(), side / 2 - 4, Sky.ToHtml());
    };
    return Sprite::FromSvg({.key = fmt::format("page dot {}", isCurrent), .size = {side, side}, .svg = svg});
}

} // namespace quorvel::theme
