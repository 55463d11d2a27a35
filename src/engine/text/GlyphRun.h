#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/sdl/Fonts.h"

#include <compare>
#include <cstdint>
#include <vector>

namespace quorvel {

/// Glyphs of one size on one baseline. Lengths are in their own ems, so a run does not depend on its size.
struct GlyphRun {
    struct Glyph {
        Fonts::Face face;
        std::uint32_t id;
        float x;
        float y;

        auto operator<=>(const Glyph&) const = default;
    };

    std::vector<Glyph> glyphs;
    /// How far every glyph is widened on each side, to make an outline.
    float spread = 0;

    auto operator<=>(const GlyphRun&) const = default;
};

struct RunPicture {
    /// White, to be tinted.
    Sprite sprite;
    /// Where it goes, from the run's origin.
    Rect box;
};

/// Equal runs share a sprite, and so their rasters, for as long as anyone holds it.
RunPicture PictureOf(const GlyphRun& run);

} // namespace quorvel
