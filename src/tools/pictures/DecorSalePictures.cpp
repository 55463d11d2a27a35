#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

// The decoration sale's pictures: the popup that announces a sale and the store's banner, for each sale type. Each
// type shows its own landscape behind a few of the store's tiles and a price tag.

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

struct Sale {
    std::string_view folder;
    std::size_t chapter;
    /// The tiles on show, as their art is named.
    std::string_view tiles[3];
};

/// A price tag on a string, its hole at (x, y), tilted by `degrees`.
std::string PriceTag(float x, float y, float width, float degrees)
{
    const float height = width * 0.6f;
    return fmt::format(R"~(<g transform="translate({} {}) rotate({})">)~"
                       R"~(<path d="M0 0 L{} {} L{} {} L{} {} L{} {} Z" fill="{}"/>)~"
                       R"~(<path d="M0 -8 L{} {} L{} {} L{} {} L{} {} Z" fill="{}"/>)~"
                       R"~(<circle cx="{}" cy="-8" r="{}" fill="{}"/></g>)~",
                       x, y, degrees,
                       // The edge, 8 units under the face.
                       height * 0.5f, -height * 0.5f, width, -height * 0.5f, width, height * 0.5f, height * 0.5f,
                       height * 0.5f, "#B83A49",
                       // The face.
                       height * 0.5f, -height * 0.5f - 8, width, -height * 0.5f - 8, width, height * 0.5f - 8,
                       height * 0.5f, height * 0.5f - 8, Berry, height * 0.32f, height * 0.1f, Paper);
}

std::string Popup(const fs::path& art, const Sale& sale)
{
    std::string overlay = Card(60, 250, 780, 230);
    for (int i = 0; i < 3; ++i)
        overlay += Art(art, fmt::format("decoration/{}", sale.tiles[i]), 110 + float(i) * 190, 280, 170);
    overlay += PriceTag(690, 140, 170, -18);
    overlay += Art(art, "effects/sparkle", 70, 60, 80);
    overlay += Art(art, "effects/sparkle", 800, 230, 60);
    return Landscape(Chapter(sale.chapter), 0, 600, 900, 504, overlay);
}

std::string Banner(const fs::path& art, const Sale& sale)
{
    // In the landscape's 900 units across, in the banner's shape. Its text stands on its middle, so the tiles keep to
    // its ends, under a veil.
    std::string overlay =
        fmt::format(R"~(<rect x="0" y="0" width="900" height="162" fill="{}" fill-opacity="0.45"/>)~", Night);
    overlay += Art(art, fmt::format("decoration/{}", sale.tiles[0]), 28, 26, 110);
    overlay += Art(art, fmt::format("decoration/{}", sale.tiles[1]), 762, 26, 110);
    overlay += PriceTag(160, 100, 72, -14);
    overlay += Art(art, "effects/sparkle", 705, 16, 46);
    return Landscape(Chapter(sale.chapter), 0, 820, 900, 162, overlay);
}

EventPictureSet Set(Sale sale)
{
    const auto draw = [sale](auto drawing) {
        return [sale, drawing](const fs::path& art) { return drawing(art, sale); };
    };
    // At the size they are drawn at: the popup's picture fills its dialog, the banner the store's width.
    return {.Folder = sale.folder, .Pictures = {{"popup", 900, 504, draw(Popup)}, {"banner", 1000, 180, draw(Banner)}}};
}

} // namespace

std::vector<EventPictureSet> DecorSalePictureSets()
{
    return {Set({.folder = "ds_meadow", .chapter = 3, .tiles = {"tile-03", "tile-07", "tile-11"}}),
            Set({.folder = "ds_harbour", .chapter = 5, .tiles = {"tile-02", "tile-06", "tile-09"}})};
}

} // namespace quorvel::pictures
