/*
 * Draws the battle pass's pictures, each as an SVG document in its own convenient units that is
 * later scaled to the pixel size in the list at the end. Banners are landscape windows of 900 by
 * 300 units, tutorials windows of 800 by 533.33, and icons stand on blank squares. SVG paints in
 * text order, so each function appends its pieces from back to front. The functions are only
 * stored in the list, so no art is read until a picture is drawn.
 */
#include "theme/landscape/recipes/Recipes.h"
#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

/// A ticket of the pass, its top left at (x, y) and `width` units wide, tilted by `degrees`.
std::string Ticket(float x, float y, float width, float degrees = 0)
{
    // All proportions follow from the width: at 240 the ticket is 134.4 high with corners of about
    // 24.2. Only the 8 units of edge and the dashes of the line keep a fixed size.
    const float height = width * 0.56f;
    const float notch = height * 0.18f;
    // The rotation turns about the middle of the face, so a tilt leaves the ticket's centre where
    // it was. The dashed line at 70% of the width marks the stub, and the path is a diamond from
    // 25% to 45% of the width.
    return fmt::format(
        R"~(<g transform="translate({} {}) rotate({} {} {})">)~"
        R"~(<rect x="0" y="8" width="{}" height="{}" rx="{}" fill="{}"/>)~"
        R"~(<rect x="0" y="0" width="{}" height="{}" rx="{}" fill="{}"/>)~"
        R"~(<line x1="{}" y1="{}" x2="{}" y2="{}" stroke="{}" stroke-width="6" stroke-dasharray="10 10"/>)~"
        R"~(<path d="M{} {}l{} {} {} {} {} {}z" fill="{}"/></g>)~",
        x, y, degrees, width / 2, height / 2, width, height, notch, HoneyEdge, width, height, notch, Honey,
        width * 0.7f, height * 0.14f, width * 0.7f, height * 0.86f, HoneyEdge, width * 0.35f, height * 0.22f,
        width * 0.1f, height * 0.28f, -width * 0.1f, height * 0.28f, -width * 0.1f, -height * 0.28f, Paper);
}

/// Two reward tracks side by side, seen from above: the free one on paper, the premium one on honey.
std::string Tracks(float x, float y, float width, int rows, int reached)
{
    std::string body;
    // Tiles are 80 units, which leaves 16 between rows.
    const float row = 96;
    for (int i = 0; i < rows; ++i) {
        const float top = y + float(i) * row;
        // The first `reached` rows are lit: with 4 rows and 2 reached, rows 0 and 1 are. Sand
        // marks a lit free tile but an unlit premium one.
        const bool lit = i < reached;
        body += Tile(x, top, 80, lit ? Sand : Paper, PaperEdge);
        body += Tile(x + width - 80, top, 80, lit ? Honey : Sand, lit ? HoneyEdge : PaperEdge);
        body += fmt::format(R"~(<circle cx="{}" cy="{}" r="18" fill="{}"/>)~", x + width / 2, top + 40,
                            lit ? Honey : PaperEdge);
    }
    // The bar ends level with the last tile: 4 rows give 4 * 96 - 16 = 368, the same as 3 * 96 +
    // 80. It comes after the dots, which show through it.
    body += fmt::format(R"~(<rect x="{}" y="{}" width="10" height="{}" rx="5" fill="{}" opacity="0.6"/>)~",
                        x + width / 2 - 5, y, float(rows) * row - 16, HoneyEdge);
    return body;
}

std::string Banner(const fs::path& art)
{
    // The ribbon has to come first, since it brings a veil over the whole window that would
    // otherwise dim the ticket and stars.
    std::string overlay = BannerRibbon(HoneyEdge, Honey);
    overlay += Ticket(330, 60, 240, -8);
    overlay += Art(art, "rewards/star", 170, 70, 110);
    overlay += Art(art, "rewards/star", 620, 70, 110);
    overlay += Art(art, "effects/sparkle", 90, 40, 60);
    overlay += Art(art, "effects/sparkle", 760, 150, 50);
    return Landscape(landscape::Home(), 0, 820, 900, 300, overlay);
}

std::string PopupBanner(const fs::path& art)
{
    // The edge is written out because the palette included here has Leaf without an edge colour of
    // its own.
    std::string overlay = BannerRibbon("#1E8A5C", Leaf);
    overlay += Art(art, "gifts/honey-box", 150, 60, 170);
    overlay += Ticket(370, 80, 180, 10);
    overlay += Art(art, "gifts/berry-box", 600, 60, 170);
    overlay += Art(art, "effects/sparkle", 560, 40, 50);
    return Landscape(Chapter(3), 0, 700, 900, 300, overlay);
}

std::string FinishBanner(const fs::path& art)
{
    std::string overlay = BannerRibbon(HoneyEdge, Honey);
    // The box spans 330 to 570, centred on the window's 900 units, with a coin pile to either
    // side.
    overlay += Art(art, "gifts/sky-box", 330, 40, 240);
    overlay += Art(art, "rewards/coin-pile-3", 110, 120, 160);
    overlay += Art(art, "rewards/coin-pile-2", 640, 130, 150);
    overlay += Art(art, "effects/sparkle", 290, 30, 60);
    return Landscape(Chapter(4), 0, 680, 900, 300, overlay);
}

std::string Swatch(std::string_view face, std::string_view edge)
{
    // The face leaves 12 units of edge at the top and sides and 24 at the bottom. At the listed 64
    // pixels that comes to 3 and 6.
    return Blank(256, 256,
                 fmt::format(R"~(<rect x="0" y="0" width="256" height="256" rx="40" fill="{}"/>)~"
                             R"~(<rect x="12" y="12" width="232" height="220" rx="32" fill="{}"/>)~",
                             edge, face));
}

std::string MainScreenIcon(const fs::path&)
{
    // The first circle sits 8 units lower and shows as the edge. The paper circle then leaves a
    // honey ring 22 units wide. The art folder goes unused and is taken only to fit the signature
    // of Draw.
    std::string body = fmt::format(R"~(<circle cx="128" cy="134" r="118" fill="{}"/>)~", HoneyEdge);
    body += fmt::format(R"~(<circle cx="128" cy="126" r="118" fill="{}"/>)~", Honey);
    body += fmt::format(R"~(<circle cx="128" cy="126" r="96" fill="{}"/>)~", Paper);
    body += Ticket(48, 82, 160, -12);
    return Blank(256, 256, body);
}

std::string TicketPicture(const fs::path&)
{
    // The ticket keeps 8 units free on either side before its tilt, 8 + 112 + 8 = 128.
    return Blank(128, 128, Ticket(8, 30, 112, -10));
}

std::string StarPicture(const fs::path& art)
{
    return Blank(128, 128, Art(art, "rewards/star", 4, 0, 120));
}

std::string TutorialCollect(const fs::path& art)
{
    std::string overlay = Card(90, 120, 400, 360);
    // Tiles of 96 with gaps of 16 fill 130 to 450, which leaves 40 units of the card on each side.
    // The two tiles below span 186 to 394, about the same middle, 290.
    for (int column = 0; column < 3; ++column)
        overlay += Tile(130 + float(column) * 112, 200, 96, Honey, HoneyEdge);
    overlay += Tile(186, 316, 96, Paper, PaperEdge) + Tile(298, 316, 96, Paper, PaperEdge);
    overlay += Ticket(540, 130, 170, -14);
    overlay += Ticket(560, 280, 130, 12);
    overlay += Art(art, "effects/sparkle", 520, 80, 60);
    // 800 by 533.33 has the 3:2 shape of the 360 by 240 output, so the picture fills it without
    // being stretched.
    return Landscape(Chapter(0), 50, 700, 800, 533.33f, overlay);
}

std::string TutorialTrack(const fs::path& art)
{
    std::string overlay = Card(200, 30, 400, 470);
    // The tracks keep 40 units from the card's sides. The two coins below sit on the free tiles of
    // the two reached rows, 10 units in and 96 apart, so they must move with the tracks.
    overlay += Tracks(240, 60, 320, 4, 2);
    overlay += Art(art, "rewards/coin", 250, 70, 60);
    overlay += Art(art, "rewards/coin", 250, 166, 60);
    overlay += Ticket(630, 200, 130, 8);
    return Landscape(Chapter(1), 50, 640, 800, 533.33f, overlay);
}

std::string TutorialPremium(const fs::path& art)
{
    std::string overlay =
        Podium(170, 492, 150, 5, {{160, Paper, PaperEdge}, {240, Honey, HoneyEdge}, {130, Sand, PaperEdge}});
    overlay += Art(art, "gifts/honey-box", 330, 80, 180);
    overlay += Art(art, "rewards/coin-pile-2", 180, 220, 120);
    overlay += Art(art, "gifts/leaf-box", 500, 250, 110);
    overlay += Art(art, "effects/sparkle", 560, 70, 60);
    return Landscape(Chapter(2), 50, 640, 800, 533.33f, overlay);
}

} // namespace

EventPictureSet BattlePassPictures()
{
    // Swatch takes colours instead of the art folder, so lambdas adapt it. The other functions
    // already have the signature of Draw.
    return {.Folder = "battle_pass",
            // At about the size they are drawn at, since every picture of a pass stays in memory while it runs.
            .Pictures = {{"banner2", 720, 240, Banner},
                         {"img_banner_popup", 720, 240, PopupBanner},
                         {"img_color_normal", 64, 64, [](const fs::path&) { return Swatch(Paper, PaperEdge); }},
                         {"img_color_pass", 64, 64, [](const fs::path&) { return Swatch(Honey, HoneyEdge); }},
                         {"img_finish_banner", 720, 240, FinishBanner},
                         {"img_mainscreen_icon", 160, 160, MainScreenIcon},
                         {"img_ticket", 96, 96, TicketPicture},
                         {"star", 96, 96, StarPicture},
                         {"tutorial_1", 360, 240, TutorialCollect},
                         {"tutorial_2", 360, 240, TutorialTrack},
                         {"tutorial_3", 360, 240, TutorialPremium}}};
}

} // namespace quorvel::pictures
