/*
 * Builds the built-in picture lists, in which a picture's place is its item's id, so reordering or
 * inserting an entry changes which item shows it.
 */
#include "progression/decoration/DecorationArt.h"

#include "theme/Landscapes.h"
#include "theme/Sprites.h"

#include <fmt/format.h>

namespace quorvel::DecorationArt {

namespace {

constexpr int TileCount = 14;
constexpr int AvatarCount = 4;
/// Backgrounds 1 to 16 are the chapters' landscapes, to keep for good.
constexpr int ChapterBackgrounds = 16;

// `count` is the id to stop before, not how many to load: from 1 with 14 loads tile-01 to tile-13.
std::vector<Sprite> Numbered(std::string_view kind, int from, int count)
{
    std::vector<Sprite> sprites;
    for (int id = from; id < count; ++id)
        sprites.push_back(Sprite::Load(fmt::format("art/decoration/{}-{:02}", kind, id)));
    return sprites;
}

} // namespace

std::vector<Sprite> Tiles()
{
    std::vector<Sprite> tiles{theme::Art::TileFound()};
    for (Sprite& tile : Numbered("tile", 1, TileCount))
        tiles.push_back(std::move(tile));
    return tiles;
}

std::vector<Sprite> Backgrounds()
{
    // Home is 0, the chapters are 1 to 16, the gallery picture is 17 and the daily landscape 18.
    std::vector<Sprite> backgrounds{theme::HomeLandscape()};
    for (int chapter = 1; chapter <= ChapterBackgrounds; ++chapter)
        backgrounds.push_back(theme::ChapterLandscape(chapter));
    backgrounds.push_back(theme::GalleryPicture(30));
    backgrounds.push_back(theme::DailyLandscape());
    return backgrounds;
}

std::vector<Sprite> FullSizeBackgrounds()
{
    // The empty middle entry keeps the daily landscape at entry 2, where GetBigBackground looks
    // for it.
    return {theme::HomeLandscape(), Sprite{}, theme::DailyLandscape()};
}

std::vector<Sprite> Avatars()
{
    return Numbered("avatar", 0, AvatarCount);
}

} // namespace quorvel::DecorationArt
