/*
 * Composes the pictures of the team tournament as SVG text, with groups of round faces standing
 * for teams. Member draws one face and Trio builds a team from three of them; the banner, the
 * icon, the item and the tutorial pictures place these among shared pieces such as Trophy, Card
 * and Podium. Each drawing ends in Blank or Landscape, and TeamTournamentPictures lists the
 * functions with their names and sizes.
 */
#include "theme/landscape/recipes/Recipes.h"
#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

/// A round face with a light spot, the way members are drawn on the team pictures.
std::string Member(float x, float y, float radius, std::string_view face)
{
    // The spot's place and size are fractions of the radius, so a face looks alike at any scale:
    // radius 40 at y 120 gets a spot of radius 16 at y 110.
    return fmt::format(R"~(<circle cx="{0}" cy="{1}" r="{2}" fill="{3}"/>)~"
                       R"~(<circle cx="{0}" cy="{4}" r="{5}" fill="{6}"/>)~",
                       x, y, radius, face, y - radius * 0.25f, radius * 0.4f, Paper);
}

/// Three members side by side, the middle one in front.
std::string Trio(float x, float y, float radius)
{
    // The outer two come first, smaller and a little lower, so the middle one overlaps them. The
    // group reaches 1.3 + 0.85 = 2.15 radii to either side of x, so a radius of 40 needs 86 units
    // each way.
    std::string body = Member(x - radius * 1.3f, y + radius * 0.2f, radius * 0.85f, Sky);
    body += Member(x + radius * 1.3f, y + radius * 0.2f, radius * 0.85f, Berry);
    body += Member(x, y, radius, Leaf);
    return body;
}

std::string TeamBanner(const fs::path& art)
{
    std::string overlay = BannerRibbon(HoneyEdge, Honey);
    overlay += Trophy(450, 40, 120);
    // The teams stand 220 to either side of the trophy at x 450, the middle of the 900 wide
    // window.
    overlay += Trio(230, 120, 40);
    overlay += Trio(670, 120, 40);
    overlay += Art(art, "effects/sparkle", 110, 40, 56);
    overlay += Art(art, "effects/sparkle", 740, 110, 48);
    return Landscape(landscape::Home(), 0, 820, 900, 300, overlay);
}

std::string TeamIcon(const fs::path& art)
{
    (void)art;
    std::string body = fmt::format(R"~(<circle cx="128" cy="134" r="118" fill="{}"/>)~", HoneyEdge);
    body += fmt::format(R"~(<circle cx="128" cy="126" r="118" fill="{}"/>)~", Honey);
    body += fmt::format(R"~(<circle cx="128" cy="126" r="96" fill="{}"/>)~", Paper);
    body += Trophy(128, 34, 78);
    body += Trio(128, 184, 20);
    return Blank(256, 256, body);
}

std::string TeamItem(const fs::path& art)
{
    std::string body = Art(art, "rewards/star", 4, 0, 120);
    // Set over the star's lower right. Its far edge, 98 + 22 = 120, stays inside the 128 wide
    // picture.
    body += Member(98, 98, 22, Leaf);
    return Blank(128, 128, body);
}

std::string TeamTutorialTogether(const fs::path& art)
{
    std::string overlay = Card(90, 140, 620, 330);
    overlay += Trio(250, 270, 56);
    overlay += Trio(550, 270, 56);
    overlay += Art(art, "rewards/star", 360, 360, 80);
    // The dotted arc joins the two teams, from x 250 to 550. It sinks to about y 452 in the middle
    // and so passes under the star, which ends at 440.
    overlay += fmt::format(R"~(<path d="M250 400C330 470 470 470 550 400" fill="none" stroke="{}" stroke-width="10" )~"
                           R"~(stroke-linecap="round" stroke-dasharray="4 22"/>)~",
                           HoneyEdge);
    return Landscape(Chapter(0), 50, 700, 800, 533.33f, overlay);
}

std::string TeamTutorialBracket(const fs::path& art)
{
    (void)art;
    std::string overlay = Card(150, 50, 500, 440);
    const std::string_view faces[] = {Leaf, Sky, Berry, Ink};
    const float bars[] = {260, 210, 160, 110};
    for (int row = 0; row < 4; ++row) {
        // Rows of 82 at steps of 98 leave gaps of 16; the last ends at y 456, inside the card,
        // which ends at 490.
        const float y = 80 + row * 98;
        overlay += fmt::format(R"~(<rect x="180" y="{}" width="440" height="82" rx="24" fill="{}"/>)~", y,
                               row == 0 ? "#FFE7A8" : std::string(Sand));
        overlay += Member(218, y + 41, 20, faces[row]);
        // The second face is the next colour in the list, wrapping round at the end: row 3 pairs
        // Ink with Leaf. Centres 34 apart with a radius of 20 make the two overlap.
        overlay += Member(252, y + 41, 20, faces[(row + 1) % 4]);
        overlay += fmt::format(R"~(<rect x="290" y="{}" width="{}" height="22" rx="11" fill="{}"/>)~", y + 30,
                               bars[row], row == 0 ? HoneyEdge : PaperEdge);
    }
    overlay += Trophy(578, 86, 44);
    return Landscape(Chapter(1), 50, 640, 800, 533.33f, overlay);
}

std::string TeamTutorialPrizes(const fs::path& art)
{
    std::string overlay =
        Podium(170, 492, 150, 5, {{180, Paper, PaperEdge}, {250, Honey, HoneyEdge}, {140, Sand, PaperEdge}});
    // The team goes down before the trophy, so the trophy stays in front where they meet.
    overlay += Trio(400, 200, 40);
    overlay += Trophy(400, 40, 90);
    overlay += Art(art, "rewards/coin-pile-2", 190, 220, 110);
    overlay += Art(art, "rewards/coin", 520, 270, 72);
    overlay += Art(art, "effects/sparkle", 600, 90, 60);
    return Landscape(Chapter(2), 50, 640, 800, 533.33f, overlay);
}

} // namespace

EventPictureSet TeamTournamentPictures()
{
    // The sizes keep the shape of the drawings: 1200 by 400 matches the banner's window of 900 by
    // 300, and 720 by 480 that of 800 by 533.33.
    return {.Folder = "team_tournament",
            .Pictures = {{"banner", 1200, 400, TeamBanner},
                         {"icon", 256, 256, TeamIcon},
                         {"item", 128, 128, TeamItem},
                         {"tutorial_1", 720, 480, TeamTutorialTogether},
                         {"tutorial_2", 720, 480, TeamTutorialBracket},
                         {"tutorial_3", 720, 480, TeamTutorialPrizes}}};
}

} // namespace quorvel::pictures
