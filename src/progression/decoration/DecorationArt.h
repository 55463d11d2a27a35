#pragma once

#include "engine/graphics/Sprite.h"

#include <vector>

/// The built-in pictures of decoration, by item id. The authored lists in JsonConfig name the items in the same order.
namespace quorvel::DecorationArt {

/// Letter tiles, 144 units square like the board's own faces; tile 0 is the board's own found tile.
std::vector<Sprite> Tiles();
/// Landscapes, drawn at whatever size they are shown. Background 0 is the default, which follows the chapter.
std::vector<Sprite> Backgrounds();
std::vector<Sprite> Avatars();
/// The full-size backgrounds that come with the game: background 0, none, and the lesson's free background. The
/// others come from the server's folder of full-size backgrounds.
std::vector<Sprite> FullSizeBackgrounds();

} // namespace quorvel::DecorationArt
