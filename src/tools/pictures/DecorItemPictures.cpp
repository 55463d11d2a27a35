#include "theme/landscape/recipes/Ingredients.h"
#include "theme/landscape/recipes/Recipes.h"
#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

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
    // The full-size pictures of every background but 0 and the lesson's free one, which come with the game: the 16
    // chapters' landscapes, a summer picture of the gallery, and after them the catalogue's extra background.
    static constexpr std::array<std::string_view, 18> Ids{"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                                          "10", "11", "12", "13", "14", "15", "16", "17", "19"};
    constexpr int ChapterBackgrounds = 16;
    const auto recipe = [](std::size_t place) {
        return place < ChapterBackgrounds    ? Chapter(place)
               : place == ChapterBackgrounds ? landscape::JulyToSeptember()[6]
                                             : PlumMeadow();
    };
    EventPictureSet set{.Folder = "decor_backgrounds"};
    for (std::size_t place = 0; place < Ids.size(); ++place)
        set.Pictures.push_back({Ids[place], 900, 1600, [recipe, place](const fs::path&) {
                                    return Landscape(recipe(place), 0, 0, 900, 1600, "");
                                }});
    return set;
}

} // namespace quorvel::pictures
