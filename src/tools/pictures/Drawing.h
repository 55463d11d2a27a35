#pragma once

#include "theme/landscape/Recipe.h"

#include <filesystem>
#include <string>
#include <string_view>

// The pieces that the event pictures are drawn from: the palette, paper cards and tiles, the game's own drawings and
// windows of its landscapes. Each returns SVG text in the units of the picture it goes into.

namespace quorvel::pictures {

inline constexpr std::string_view Ink = "#2B3A55";
inline constexpr std::string_view Paper = "#FFF8EC";
inline constexpr std::string_view PaperEdge = "#CDBB98";
inline constexpr std::string_view Sand = "#F1E4CB";
inline constexpr std::string_view Honey = "#FFB92E";
inline constexpr std::string_view HoneyEdge = "#D98A00";
inline constexpr std::string_view Leaf = "#2FB67C";
inline constexpr std::string_view LeafEdge = "#1E8A5C";
inline constexpr std::string_view Sky = "#3D9BE9";
inline constexpr std::string_view SkyEdge = "#2873B5";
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

/// A square tile standing on its darker edge.
std::string Tile(float x, float y, float size, std::string_view fill, std::string_view edge);

/// One of the chapters' landscapes, counted round.
landscape::Recipe Chapter(std::size_t index);

} // namespace quorvel::pictures
