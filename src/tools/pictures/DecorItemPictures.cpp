#include "theme/landscape/recipes/Ingredients.h"
#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

// The decoration catalogue's extra items, which the store offers only in a sale: two tiles, a background and an
// avatar, drawn as the built-in ones are, and the background's full-size picture, named by its id.

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

/// A tile of the board as the built-in ones are drawn, 144 units square, with a motif of the game's art on its face.
std::string ExtraTile(const fs::path& art, std::string_view face, std::string_view edge, std::string_view motif)
{
    return Blank(144, 144,
                 fmt::format(R"~(<rect x="0" y="8" width="144" height="136" rx="26" fill="{}"/>)~"
                             R"~(<rect x="0" y="0" width="144" height="135" rx="26" fill="{}"/>)~"
                             R"~(<g opacity="0.35">{}</g>)~"
                             R"~(<rect x="10" y="8" width="124" height="22" rx="11" fill="#FFFFFF" opacity="0.22"/>)~",
                             edge, face, Art(art, motif, 30, 26, 84)));
}

/// A night meadow under a plum sky, which no built-in background shows.
landscape::Recipe PlumMeadow()
{
    using namespace landscape;
    // clang-format off
    return {"Plum meadow", Moods::Plum, 1060, {
        Stars{}, Moon{{250, 860}, 70},
        Hills{.y = 1040, .swing = 40}, Hills{.y = 1160, .depth = 0.35f},
        Row{Tree{{0x7E3270, 0xC2496B}}, 4, 130, 560, 900}, Hills{.y = 1300, .depth = 0.7f},
        Hills{.y = 1450, .depth = 1}, Strew{Flower{{0xFFD98F, 0xC2496B}, 0xFFF3D6}, 26, 1470, 1610, 30, 60}}};
    // clang-format on
}

std::string Avatar(const fs::path& art)
{
    return Blank(256, 256,
                 R"~(<circle cx="128" cy="132" r="124" fill="#16213A" opacity="0.25"/>)~"
                 R"~(<circle cx="128" cy="128" r="124" fill="#FFF8EC"/>)~"
                 R"~(<circle cx="128" cy="128" r="112" fill="#7E3270"/>)~" +
                     Art(art, "rewards/star", 48, 44, 160));
}

} // namespace

EventPictureSet DecorItemPictures()
{
    return {
        .Folder = "decor_items",
        .Pictures = {
            {"tile_plum", 144, 144,
             [](const fs::path& art) { return ExtraTile(art, "#B46FD0", "#7E3270", "effects/sparkle"); }},
            {"tile_gold", 144, 144,
             [](const fs::path& art) { return ExtraTile(art, "#F7C95B", "#C9902A", "rewards/star"); }},
            {"bg_plum_meadow", 270, 480, [](const fs::path&) { return Landscape(PlumMeadow(), 0, 0, 900, 1600, ""); }},
            {"avatar_star", 256, 256, Avatar},
        }};
}

EventPictureSet DecorBackgroundPictures()
{
    // The catalogue's extra background comes after the 19 built-in ones.
    return {.Folder = "decor_backgrounds", .Pictures = {{"19", 900, 1600, [](const fs::path&) {
                                                             return Landscape(PlumMeadow(), 0, 0, 900, 1600, "");
                                                         }}}};
}

} // namespace quorvel::pictures
