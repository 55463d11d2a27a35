/*
 * Composes the pictures of the tournament as SVG text: a banner, an icon, an item and three
 * tutorial scenes. The functions append shapes to a string from back to front, then pass it to
 * Blank, or to Landscape when scenery lies behind. They share no state and can run in any order.
 * TournamentPictures hands them out in a table with their names and sizes.
 */
#include "theme/landscape/recipes/Recipes.h"
#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

std::string TournamentBanner(const fs::path& art)
{
    std::string overlay = BannerRibbon(HoneyEdge, Honey);
    overlay += Trophy(450, 46, 132);
    // The two stars are 100 wide with centres at 264 and 636, each 186 away from the trophy at x
    // 450.
    overlay += Art(art, "rewards/star", 214, 70, 100);
    overlay += Art(art, "rewards/star", 586, 70, 100);
    overlay += Art(art, "effects/sparkle", 120, 40, 60);
    overlay += Art(art, "effects/sparkle", 720, 120, 50);
    return Landscape(landscape::Home(), 0, 820, 900, 300, overlay);
}

std::string TournamentIcon(const fs::path& art)
{
    (void)art;
    // The same disc 8 units lower gives the icon its thick lower edge. It ends at 134 + 118 = 252,
    // inside the 256 box.
    std::string body = fmt::format(R"~(<circle cx="128" cy="134" r="118" fill="{}"/>)~", HoneyEdge);
    body += fmt::format(R"~(<circle cx="128" cy="126" r="118" fill="{}"/>)~", Honey);
    body += fmt::format(R"~(<circle cx="128" cy="126" r="96" fill="{}"/>)~", Paper);
    body += Trophy(128, 62, 118);
    return Blank(256, 256, body);
}

std::string TournamentItem(const fs::path& art)
{
    // A star of 120 set in by 4 is centred across the 128 wide picture and leaves 8 free below.
    return Blank(128, 128, Art(art, "rewards/star", 4, 0, 120));
}

std::string TournamentTutorialFind(const fs::path& art)
{
    std::string overlay = Card(90, 140, 520, 330);
    // Two rows of four, stored one after the other. Paper only marks a tile as not found; such a
    // tile is drawn in Sand.
    const std::string_view found[] = {Honey, Honey, Honey, Paper, Paper, Honey, Paper, Paper};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 2; ++row) {
            // Row 1 column 1 reads entry 1 * 4 + 1 = 5, the one lit tile of the lower row. The
            // comparison is by the colour's text.
            const bool lit = found[row * 4 + column] == Honey;
            overlay += Tile(130 + column * 112, 200 + row * 124, 96, lit ? Honey : Sand, lit ? HoneyEdge : PaperEdge);
        }
    }
    // The dots lead from the star to the round badge. Both are drawn later and hide the ends: the
    // badge reaches left to x 628, and the path stops at 640.
    overlay += fmt::format(R"~(<path d="M420 210C470 120 560 90 640 110" fill="none" stroke="{}" stroke-width="10" )~"
                           R"~(stroke-linecap="round" stroke-dasharray="4 22"/>)~",
                           Paper);
    overlay += Art(art, "rewards/star", 370, 160, 90);
    overlay +=
        fmt::format(R"~(<circle cx="700" cy="118" r="72" fill="{}"/><circle cx="700" cy="112" r="72" fill="{}"/>)~",
                    HoneyEdge, Paper);
    overlay += Trophy(700, 68, 72);
    return Landscape(Chapter(0), 50, 700, 800, 533.33f, overlay);
}

std::string TournamentTutorialRanks(const fs::path& art)
{
    (void)art;
    std::string overlay = Card(150, 50, 500, 440);
    const std::string_view faces[] = {Sky, Berry, Leaf, Ink};
    const float bars[] = {260, 210, 160, 110};
    for (int row = 0; row < 4; ++row) {
        const float y = 80 + row * 98;
        overlay += fmt::format(R"~(<rect x="180" y="{}" width="440" height="82" rx="24" fill="{}"/>)~", y,
                               row == 0 ? "#FFE7A8" : std::string(Sand));
        // A row is 82 high, so y + 41 is its middle. The light spot that follows sits 7 higher.
        overlay += fmt::format(R"~(<circle cx="232" cy="{}" r="28" fill="{}"/>)~", y + 41, faces[row]);
        overlay += fmt::format(R"~(<circle cx="232" cy="{}" r="11" fill="{}"/>)~", y + 34, Paper);
        // The bar starts at x 280 and shrinks by 50 per row, from 260 to 110. The longest ends at
        // 540, short of the trophy added at 578 after the loop.
        overlay += fmt::format(R"~(<rect x="280" y="{}" width="{}" height="22" rx="11" fill="{}"/>)~", y + 30,
                               bars[row], row == 0 ? HoneyEdge : PaperEdge);
    }
    overlay += Trophy(578, 86, 44);
    return Landscape(Chapter(1), 50, 640, 800, 533.33f, overlay);
}

std::string TournamentTutorialPrizes(const fs::path& art)
{
    std::string overlay =
        Podium(170, 492, 150, 5, {{180, Paper, PaperEdge}, {250, Honey, HoneyEdge}, {140, Sand, PaperEdge}});
    // Placed at x 400, the middle of the 800 wide window and over the tallest entry of the podium.
    overlay += Trophy(400, 96, 120);
    overlay += Art(art, "rewards/coin-pile-2", 190, 220, 110);
    overlay += Art(art, "rewards/coin", 520, 270, 72);
    overlay += Art(art, "effects/sparkle", 580, 90, 60);
    overlay += Art(art, "effects/sparkle", 210, 110, 44);
    return Landscape(Chapter(2), 50, 640, 800, 533.33f, overlay);
}

} // namespace

EventPictureSet TournamentPictures()
{
    // Folder, names and functions are bound here alone, so a new picture needs both a function and
    // an entry.
    return {.Folder = "tournament",
            .Pictures = {{"banner", 1200, 400, TournamentBanner},
                         {"icon", 256, 256, TournamentIcon},
                         {"item", 128, 128, TournamentItem},
                         {"tutorial_1", 720, 480, TournamentTutorialFind},
                         {"tutorial_2", 720, 480, TournamentTutorialRanks},
                         {"tutorial_3", 720, 480, TournamentTutorialPrizes}}};
}

} // namespace quorvel::pictures
