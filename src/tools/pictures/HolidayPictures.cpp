#include "theme/landscape/recipes/Recipes.h"
#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

// The holiday offers' pictures: a button, the popup's and the shop's backgrounds, and one picture per product, for
// each holiday event type. Each type has its landscape, its gift box and its motif.

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

struct Holiday {
    std::string_view folder;
    std::size_t landscape;
    /// The gift box's colour, as its art is named.
    std::string_view box;
    std::string_view motif;
};

/// A window of the holiday's landscape, with `overlay` drawn over it in the window's own units.
std::string Scene(const Holiday& holiday, float x, float y, float width, float height, const std::string& overlay)
{
    const std::vector<landscape::Recipe> chapters = landscape::Chapters();
    return Landscape(chapters[holiday.landscape % chapters.size()], x, y, width, height, overlay);
}

/// The gift box of the holiday, closed, its top left at (x, y).
std::string Gift(const fs::path& art, const Holiday& holiday, float x, float y, float size)
{
    const std::string box(holiday.box);
    return Art(art, "gifts/" + box + "-base", x, y + size * 0.3f, size) + Art(art, "gifts/" + box + "-box", x, y, size);
}

std::string Motif(const fs::path& art, const Holiday& holiday, float x, float y, float size)
{
    return Art(art, holiday.motif, x, y, size);
}

std::string Button(const fs::path& art, const Holiday& holiday)
{
    std::string overlay = fmt::format(R"~(<circle cx="128" cy="128" r="120" fill="{}" fill-opacity="0.25"/>)~", Night);
    overlay += Gift(art, holiday, 48, 52, 160);
    overlay += Art(art, "effects/sparkle", 176, 28, 52);
    return Scene(holiday, 0, 900, 256, 256, overlay);
}

// A landscape is 900 units wide: a window as wide as the picture is drawn in the picture's shape and scaled up to it,
// so that no side is left without scenery.
std::string PopupBackground(const fs::path& art, const Holiday& holiday)
{
    std::string overlay =
        fmt::format(R"~(<rect x="0" y="0" width="900" height="504" fill="{}" fill-opacity="0.72"/>)~", Paper);
    overlay += Motif(art, holiday, 774, 22, 99);
    overlay += Motif(art, holiday, 792, 378, 72);
    return Scene(holiday, 0, 640, 900, 504, overlay);
}

std::string ShopBackground(const fs::path& art, const Holiday& holiday)
{
    std::string overlay =
        fmt::format(R"~(<rect x="0" y="0" width="900" height="344" fill="{}" fill-opacity="0.6"/>)~", Paper);
    overlay += Motif(art, holiday, 785, 25, 82);
    overlay += Art(art, "effects/sparkle", 49, 33, 49);
    return Scene(holiday, 0, 760, 900, 344, overlay);
}

std::string Item(const fs::path& art, const Holiday& holiday, bool large)
{
    std::string body = fmt::format(R"~(<circle cx="160" cy="170" r="140" fill="{}" fill-opacity="0.35"/>)~", Honey);
    body += Gift(art, holiday, 60, 70, 200);
    body += Art(art, large ? "rewards/coin-pile-3" : "rewards/coin-pile-1", large ? 150 : 170, 190, large ? 150 : 120);
    if (large)
        body += Motif(art, holiday, 20, 20, 90);
    body += Art(art, "effects/sparkle", 240, 30, 56);
    return Blank(320, 320, body);
}

EventPictureSet Set(Holiday holiday)
{
    const auto draw = [holiday](auto drawing) {
        return [holiday, drawing](const fs::path& art) { return drawing(art, holiday); };
    };
    return {.Folder = holiday.folder,
            .Pictures = {{"button", 256, 256, draw(Button)},
                         {"popup_bg", 1000, 560, draw(PopupBackground)},
                         {"inshop_bg", 1100, 420, draw(ShopBackground)},
                         {"item_image_s1", 320, 320,
                          draw([](const fs::path& art, const Holiday& h) { return Item(art, h, false); })},
                         {"item_image_s2", 320, 320,
                          draw([](const fs::path& art, const Holiday& h) { return Item(art, h, true); })}}};
}

} // namespace

std::vector<EventPictureSet> HolidayPictureSets()
{
    return {Set({.folder = "ho_blossom", .landscape = 4, .box = "berry", .motif = "effects/glint"}),
            Set({.folder = "ho_lantern", .landscape = 2, .box = "sky", .motif = "rewards/star"})};
}

} // namespace quorvel::pictures
