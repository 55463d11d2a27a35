#pragma once

#include "engine/core/Math.h"
#include "engine/graphics/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace quorvel {

/// A glyph as the font places it among its neighbours, in ems.
struct ShapedGlyph {
    std::uint32_t id = 0;
    /// The first of the characters that it stands for.
    char32_t character = 0;
    /// Kerning included.
    float advance = 0;
    Vec2 offset;
};

/// Space that the font's own kerning lacks between two characters, in ems: less than zero draws them closer.
struct KerningPair {
    std::u32string_view lefts;
    std::u32string_view rights;
    float ems;
};

/// One font file. It measures in ems, unhinted, so text is laid out alike at every size. Main thread only.
class Typeface {
public:
    /// Throws std::runtime_error when the file is no font. `kerning` outlives it.
    explicit Typeface(const std::filesystem::path& file, std::span<const KerningPair> kerning = {});
    ~Typeface();

    bool Has(char32_t character) const;
    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;
    /// The box around a glyph's ink, from its origin on the baseline.
    Rect InkBounds(std::uint32_t glyph) const;

    /// In pixels, with y up from the bitmap's bottom left. Fractions of a pixel count.
    struct Placement {
        Vec2 origin;
        Vec2 pixelsPerEm;
        /// How far the glyph is widened on every side.
        float spread = 0;
    };
    /// Adds a glyph's coverage to the bitmap's alpha.
    void Draw(std::uint32_t glyph, const Placement& placement, Bitmap& target) const;

    /// A glyph of a colour bitmap font, at the font's own size; empty when it has none.
    Bitmap Picture(std::uint32_t glyph) const;

private:
    struct Handles;

    std::unique_ptr<Handles> handles;
    std::span<const KerningPair> kerning;
};

} // namespace quorvel
