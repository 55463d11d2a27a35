#pragma once

#include "theme/landscape/Recipe.h"

#include <filesystem>
#include <string>
#include <string_view>

// The pieces that every event's pictures are drawn from: the palette, documents of a picture's size, windows of the
// landscapes, the game's own drawings, and a few shapes that several sets share. All sizes are the picture's units.

namespace quorvel::pictures {

inline constexpr std::string_view Ink = "#2B3A55";
inline constexpr std::string_view Paper = "#FFF8EC";
inline constexpr std::string_view PaperEdge = "#CDBB98";
inline constexpr std::string_view Sand = "#F1E4CB";
inline constexpr std::string_view Honey = "#FFB92E";
inline constexpr std::string_view HoneyEdge = "#D98A00";
inline constexpr std::string_view Leaf = "#2FB67C";
inline constexpr std::string_view Sky = "#3D9BE9";
inline constexpr std::string_view Berry = "#EF5B6B";
inline constexpr std::string_view Night = "#16213A";

/// A document of its own size.
std::string Blank(int width, int height, const std::string& body);

/// A window of a landscape, `width` by `height` of its units from (x, y), with `overlay` drawn over it in the
/// window's own units.
std::string Landscape(const landscape::Recipe& recipe, float x, float y, float width, float height,
                      const std::string& overlay);

/// One of the game's drawings, its top left at (x, y) and `size` units wide.
std::string Art(const std::filesystem::path& art, std::string_view name, float x, float y, float size);

/// A cup on a stem, centred on x, its rim at y, `size` units across its bowl.
std::string Trophy(float x, float y, float size);

/// A rounded card of paper on its darker edge.
std::string Card(float x, float y, float width, float height, float corner = 36);

/// Three steps of a podium standing on y = `bottom`, from the left: each `width` wide, `gap` apart, with its height,
/// its top colour and the edge that shows 8 units below it.
struct PodiumStep {
    float height;
    std::string_view top;
    std::string_view edge;
};
std::string Podium(float x, float bottom, float width, float gap, const PodiumStep (&steps)[3]);

/// A banner's ribbon across a darkened landscape of 900 by 300: its folded ends in `edge`, its band in `face`.
std::string BannerRibbon(std::string_view edge, std::string_view face);

/// A letter tile of the board, `size` units square.
std::string Tile(float x, float y, float size, std::string_view fill, std::string_view edge);

/// The landscape of a chapter, counted round.
landscape::Recipe Chapter(std::size_t index);

} // namespace quorvel::pictures
