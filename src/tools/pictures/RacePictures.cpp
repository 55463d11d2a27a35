/*
 * Composes the pictures of the word race as SVG text. The drawing functions append shape after
 * shape to a string, so a later shape paints over earlier ones, then hand it to Blank for a plain
 * picture or to Landscape for one laid over scenery. Engine is the shared piece: it returns a bare
 * fragment, which the trains, the icon, two tutorial pictures and a banner embed. WordRacePictures
 * ties a name and a size to each function in a table and draws nothing itself. No state passes
 * between the functions.
 */
#include "theme/landscape/recipes/Recipes.h"
#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

// RaceTutorialLevels spells this same colour out inside a literal, so a change here has to be made
// there too.
constexpr std::string_view Rail = "#7A6A55";
constexpr std::string_view Grass = "#58C98F";
constexpr std::string_view GrassEdge = "#23925F";

/// A little engine facing right, its wheels on y = 100 of a 192 by 112 box, in `body` with a cab of `cab`.
std::string Engine(std::string_view body, std::string_view bodyEdge, std::string_view cab)
{
    // The order of the appends is the depth of the drawing. The result has no svg element of its
    // own, so callers can wrap it in a group and move or scale it.
    std::string svg;
    // Smoke first, behind the chimney.
    svg += fmt::format(R"~(<circle cx="146" cy="14" r="11" fill="{0}" fill-opacity="0.8"/>)~"
                       R"~(<circle cx="164" cy="8" r="7" fill="{0}" fill-opacity="0.6"/>)~",
                       Paper);
    svg += fmt::format(R"~(<rect x="132" y="20" width="20" height="30" rx="5" fill="{}"/>)~", Ink);
    // The darker copy spans y 48 to 92 and the body 44 to 86, so a lip of 6 units stays visible
    // along the bottom. Both cover the foot of the chimney, which reaches down to y 50.
    svg += fmt::format(R"~(<rect x="20" y="48" width="160" height="44" rx="16" fill="{}"/>)~", bodyEdge);
    svg += fmt::format(R"~(<rect x="20" y="44" width="160" height="42" rx="16" fill="{}"/>)~", body);
    svg += fmt::format(R"~(<rect x="16" y="14" width="70" height="68" rx="12" fill="{}"/>)~", cab);
    svg += fmt::format(R"~(<rect x="30" y="26" width="42" height="26" rx="7" fill="{}"/>)~", Paper);
    svg += fmt::format(R"~(<rect x="8" y="8" width="86" height="14" rx="7" fill="{}"/>)~", Ink);
    svg += fmt::format(R"~(<path d="M180 62 190 54V94H180Z" fill="{}"/>)~", Ink);
    svg += fmt::format(R"~(<circle cx="176" cy="58" r="6" fill="#FFF3C9"/>)~");
    // A centre at y 92 and a radius of 18 put the lowest point of the wheels at y 110, inside the
    // 112 high box.
    for (const int x : {46, 98, 150}) {
        svg +=
            fmt::format(R"~(<circle cx="{0}" cy="92" r="18" fill="{1}"/><circle cx="{0}" cy="92" r="7" fill="{2}"/>)~",
                        x, Ink, PaperEdge);
    }
    // The rod is centred on the axles, y 88 to 96, and comes last because it has to cross in front
    // of the wheels.
    svg += fmt::format(R"~(<rect x="40" y="88" width="118" height="8" rx="4" fill="{}"/>)~", PaperEdge);
    return svg;
}

// The icon, the tutorial pictures and the finish banner draw the player's train with these same
// three colours, so they have to change together.
std::string TrainMe(const fs::path&)
{
    return Blank(192, 112, Engine(Honey, HoneyEdge, Berry));
}

// RaceTutorialRivals repeats these colours for the three trains behind the player's.
std::string TrainOther(const fs::path&)
{
    return Blank(192, 112, Engine(Sky, "#2474B8", Leaf));
}

/// A track seen from above, to be stretched along a lane: sleepers evenly spaced, two rails over them.
std::string LoopRail(const fs::path&)
{
    std::string body;
    // Twenty sleepers, at x 6, 42 and so on to 690. The last ends at 708, which leaves 12 units
    // after it and 6 before the first: together the same 18 as between two sleepers, so copies
    // laid end to end keep the rhythm.
    for (int x = 6; x < 720; x += 36)
        body += fmt::format(R"~(<rect x="{}" y="8" width="18" height="48" rx="4" fill="{}"/>)~", x, PaperEdge);
    body += fmt::format(R"~(<rect x="0" y="14" width="720" height="8" rx="4" fill="{0}"/>)~"
                        R"~(<rect x="0" y="42" width="720" height="8" rx="4" fill="{0}"/>)~",
                        Rail);
    return Blank(720, 64, body);
}

/// A pole down the left eight columns, then a chequered flag that stretches along the lanes.
std::string FinishFlag(const fs::path&)
{
    std::string body = fmt::format(R"~(<rect x="0" y="0" width="8" height="192" rx="3" fill="{}"/>)~", Ink);
    // Twelve rows of 16 fill the height of 192, and two columns of 20 after the 8 wide pole fill
    // the width of 48. The picture's size and these counts depend on each other.
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 2; ++column) {
            // Neighbours differ because a step in either direction changes the sum by one: row 0
            // column 0 is dark, row 0 column 1 and row 1 column 0 are light.
            const bool dark = (row + column) % 2 == 0;
            body += fmt::format(R"~(<rect x="{}" y="{}" width="20" height="16" fill="{}"/>)~", 8 + column * 20,
                                row * 16, dark ? Ink : Paper);
        }
    }
    // A fold across the cloth, and a knob on the pole.
    body += fmt::format(R"~(<path d="M8 0H48V192H8Z" fill="{}" fill-opacity="0.12"/>)~", Night);
    // Lightens the right half only, over a shade that covers the whole cloth, so the left column
    // reads as the darker side of the fold.
    body += fmt::format(R"~(<path d="M28 0H48V192H28Z" fill="#FFFFFF" fill-opacity="0.14"/>)~");
    body += fmt::format(R"~(<circle cx="4" cy="5" r="4" fill="{}"/>)~", Honey);
    return Blank(48, 192, body);
}

/// The race's frame: a garland of flags over the top 370 rows and a verge of grass under the bottom 415, with a
/// field between them that repeats row by row, so that it can be stretched to any height.
std::string RacingBoard(const fs::path& art)
{
    // The garland, the trophy and the sparkles below are placed by plain numbers worked out for
    // this size. Only the frame and the verge follow these two constants.
    const int width = 1080;
    const int height = 1200;
    std::string body =
        fmt::format(R"~(<rect x="0" y="0" width="{}" height="{}" rx="64" fill="{}"/>)~", width, height, GrassEdge);
    body += fmt::format(R"~(<rect x="16" y="16" width="{}" height="{}" rx="52" fill="{}"/>)~", width - 32, height - 32,
                        Grass);
    // The garland.
    body += fmt::format(R"~(<path d="M40 96Q540 230 1040 96" fill="none" stroke="{}" stroke-width="8"/>)~", Ink);
    const std::string_view colours[] = {Honey, Berry, Sky, Paper};
    for (int flag = 0; flag < 11; ++flag) {
        // Takes the middle of each of eleven equal parts. Because the control point at x 540 lies
        // halfway between the ends, x grows evenly with t: flag 5 has t 0.5, x 540 and y 96 + 67 =
        // 163, the lowest point of the cord.
        const float t = (flag + 0.5f) / 11;
        const float x = 40 + 1000 * t;
        // The curve's depth at t, so that each flag hangs from it.
        const float y = 96 + 134 * 4 * t * (1 - t) / 2;
        // A flag is 64 wide at the cord and 74 deep, hence the shift of 32 to centre it. Four
        // colours repeat over eleven flags, so the last one, flag 10, takes Sky.
        body += fmt::format(R"~(<path d="M{} {}h64l-32 74Z" fill="{}"/>)~", x - 32, y, colours[flag % 4]);
    }
    body += Trophy(540, 206, 120);
    body += Art(art, "effects/sparkle", 380, 220, 64);
    body += Art(art, "effects/sparkle", 640, 250, 52);
    // The verge: tufts and flowers on a darker band.
    body += fmt::format(R"~(<rect x="16" y="{}" width="{}" height="200" fill="{}"/>)~", height - 250, width - 32,
                        GrassEdge);
    // Eleven tufts, from x 60 to 960. They have the colour of the band and rise from its top edge,
    // so the two merge into one ragged outline.
    for (int x = 60; x < width - 40; x += 90) {
        body += fmt::format(R"~(<path d="M{0} {1}q10-40 20 0q10-52 20 0q10-36 20 0Z" fill="{2}"/>)~", x, height - 250,
                            GrassEdge);
        // The flower stands under the middle of its tuft, which is 60 wide. Steps of 90 make the
        // remainder by 180 switch between 60 and 150, so the two colours take turns.
        body += fmt::format(R"~(<circle cx="{}" cy="{}" r="12" fill="{}"/>)~", x + 30, height - 150,
                            x % 180 == 60 ? Honey : Paper);
    }
    return Blank(width, height, body);
}

/// The lanes' ground: a start pennant in the left 100 columns, chequers in the right 100, sand between.
std::string RacingBoardInner(const fs::path&)
{
    // The edge is 200 high and the sand over it 192, which leaves a lip of 8 along the bottom.
    std::string body = fmt::format(R"~(<rect x="0" y="0" width="600" height="200" rx="28" fill="{}"/>)~", PaperEdge);
    body += fmt::format(R"~(<rect x="0" y="0" width="600" height="192" rx="28" fill="{}"/>)~", Sand);
    body += fmt::format(R"~(<rect x="24" y="20" width="8" height="160" rx="4" fill="{}"/>)~", Ink);
    body += fmt::format(R"~(<path d="M32 24h52l-16 22 16 22H32Z" fill="{}"/>)~", Berry);
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Only the dark squares are painted and the sand shows through as the light ones,
            // unlike FinishFlag, which paints both.
            if ((row + column) % 2 == 0)
                body += fmt::format(R"~(<rect x="{}" y="{}" width="16" height="16" fill="{}"/>)~", 516 + column * 16,
                                    4 + row * 16, Ink);
        }
    }
    return Blank(600, 200, body);
}

/// The foot of the board: a platform and a low fence.
std::string RacingBoardBottom(const fs::path& art)
{
    std::string body = fmt::format(R"~(<rect x="0" y="40" width="1080" height="160" rx="48" fill="{}"/>)~", GrassEdge);
    body += fmt::format(R"~(<rect x="0" y="32" width="1080" height="152" rx="48" fill="{}"/>)~", Grass);
    body += fmt::format(R"~(<rect x="60" y="70" width="960" height="18" rx="9" fill="{}"/>)~", Paper);
    body += fmt::format(R"~(<rect x="60" y="120" width="960" height="18" rx="9" fill="{}"/>)~", Paper);
    // Twelve posts, the last from x 960 to 978, so they stay within the rails, which run from 60
    // to 1020.
    for (int x = 80; x < 1020; x += 80)
        body += fmt::format(R"~(<rect x="{}" y="52" width="18" height="110" rx="6" fill="{}"/>)~", x, Paper);
    // Spans x 500 to 580, the middle of the 1080 width, and comes after the fence so that it
    // stands in front.
    body += Art(art, "rewards/star", 500, 0, 80);
    return Blank(1080, 200, body);
}

std::string RacingIcon(const fs::path&)
{
    std::string body = fmt::format(R"~(<circle cx="128" cy="134" r="118" fill="{}"/>)~", "#2474B8");
    body += fmt::format(R"~(<circle cx="128" cy="126" r="118" fill="{}"/>)~", Sky);
    body += fmt::format(R"~(<circle cx="128" cy="126" r="96" fill="{}"/>)~", Paper);
    // The engine's box is 192 wide, so a shift of 32 centres it in the 256 wide icon.
    body += fmt::format(R"~(<g transform="translate(32 78)">{}</g>)~", Engine(Honey, HoneyEdge, Berry));
    body += fmt::format(R"~(<rect x="46" y="196" width="164" height="10" rx="5" fill="{}"/>)~", Rail);
    return Blank(256, 256, body);
}

/// Win levels: a card of tiles, the player's train moving along a track under it.
std::string RaceTutorialLevels(const fs::path& art)
{
    std::string overlay = Card(110, 90, 480, 250);
    // Four equal entries light the whole word. The colour of a single tile can be changed here,
    // while the edge colour below is shared by the four.
    const std::string_view word[] = {Honey, Honey, Honey, Honey};
    for (int column = 0; column < 4; ++column)
        overlay += Tile(150 + column * 104, 140, 92, word[column], HoneyEdge);
    overlay += Art(art, "rewards/star", 300, 250, 70);
    // Stretched along x only, so the rail grows from 190 to 722 units long but keeps its height of
    // 10. The piece goes in as an argument, and fmt does not parse arguments for braces.
    overlay += fmt::format(R"~(<g transform="translate(40 360) scale(3.8 1)">{}</g>)~",
                           R"~(<rect x="0" y="60" width="190" height="10" rx="5" fill="#7A6A55"/>)~");
    overlay += fmt::format(R"~(<g transform="translate(360 350)">{}</g>)~", Engine(Honey, HoneyEdge, Berry));
    // Round caps turn the short dashes into a row of dots trailing behind the engine, which starts
    // at x 360.
    overlay += fmt::format(R"~(<path d="M250 410h80" stroke="{}" stroke-width="10" stroke-linecap="round" )~"
                           R"~(stroke-dasharray="4 20"/>)~",
                           Paper);
    // The overlay is placed in the 800 by 533.33 window, counted from the window's own corner, not
    // in landscape units. The window has the 3 to 2 shape of the 720 by 480 entry in the table.
    return Landscape(Chapter(3), 50, 700, 800, 533.33f, overlay);
}

/// Race the others: four trains on their lanes, the player's ahead.
std::string RaceTutorialRivals(const fs::path&)
{
    std::string overlay = Card(70, 40, 660, 450);
    // How far each train has come, in units from x 100. The first is the player's and has to stay
    // the largest for that train to lead.
    const float ahead[] = {300, 180, 120, 60};
    for (int lane = 0; lane < 4; ++lane) {
        const float y = 70 + lane * 104;
        overlay +=
            fmt::format(R"~(<rect x="100" y="{}" width="600" height="16" rx="8" fill="{}"/>)~", y + 78, PaperEdge);
        // At 0.8 the wheels end at y + 88, which falls within the track bar from y + 78 to y + 94.
        overlay += fmt::format(R"~(<g transform="translate({} {}) scale(0.8)">{}</g>)~", 100 + ahead[lane], y,
                               lane == 0 ? Engine(Honey, HoneyEdge, Berry) : Engine(Sky, "#2474B8", Leaf));
    }
    // One block per row, changing sides, makes the finish line from y 60 to 476. It follows the
    // lanes because it has to cover their bars.
    for (int row = 0; row < 13; ++row)
        overlay += fmt::format(R"~(<rect x="{}" y="{}" width="16" height="32" fill="{}"/>)~", 664 + (row % 2) * 16,
                               60 + row * 32, row % 2 == 0 ? Ink : PaperEdge);
    return Landscape(Chapter(4), 50, 640, 800, 533.33f, overlay);
}

/// The first ones home win: a podium of three under the trophy.
std::string RaceTutorialPodium(const fs::path& art)
{
    std::string overlay =
        Podium(170, 500, 150, 5, {{180, Paper, PaperEdge}, {250, Honey, PaperEdge}, {140, Sand, PaperEdge}});
    overlay += Trophy(400, 90, 120);
    overlay += Art(art, "rewards/coin", 205, 250, 80);
    overlay += Art(art, "rewards/free-bee-time", 520, 290, 80);
    overlay += Art(art, "effects/sparkle", 580, 90, 60);
    overlay += Art(art, "effects/sparkle", 210, 110, 44);
    return Landscape(Chapter(5), 50, 640, 800, 533.33f, overlay);
}

/// The result's banner: a ribbon over a landscape, with the trophy and prizes, or with the trophy alone.
std::string FinishBanner(const fs::path& art, bool hasGift)
{
    std::string overlay = BannerRibbon("#2474B8", Sky);
    // The two chequered patches mirror each other about x 450: the left spans 166 to 200, the
    // right 700 to 734.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
            const bool dark = (row + column) % 2 == 0;
            overlay += fmt::format(R"~(<rect x="{}" y="{}" width="17" height="17" fill="{}"/>)~", 166 + column * 17,
                                   188 + row * 17, dark ? Ink : Paper);
            overlay += fmt::format(R"~(<rect x="{}" y="{}" width="17" height="17" fill="{}"/>)~", 700 + column * 17,
                                   188 + row * 17, dark ? Ink : Paper);
        }
    }
    if (hasGift) {
        overlay += Trophy(450, 46, 132);
        overlay += Art(art, "rewards/coin-pile-2", 220, 60, 120);
        overlay += Art(art, "rewards/free-bee-time", 580, 70, 100);
        overlay += Art(art, "effects/sparkle", 120, 40, 60);
        overlay += Art(art, "effects/sparkle", 720, 120, 50);
    } else {
        // Without a gift the train takes the middle, 354 + 96 = 450, between two empty stars set
        // 220 to either side.
        overlay += fmt::format(R"~(<g transform="translate(354 60)">{}</g>)~", Engine(Honey, HoneyEdge, Berry));
        overlay += Art(art, "rewards/star-empty", 230, 70, 90);
        overlay += Art(art, "rewards/star-empty", 580, 70, 90);
    }
    // The scenery depends on the gift as well. The 900 by 300 window has the 3 to 1 shape of the
    // 1200 by 400 entries.
    return Landscape(hasGift ? landscape::Home() : Chapter(6), 0, 820, 900, 300, overlay);
}

} // namespace

EventPictureSet WordRacePictures()
{
    // The functions share one signature, which is why those that need no stored drawing still
    // accept a path. Two lambdas fix hasGift, so a single function serves both banners.
    return {.Folder = "word_race",
            .Pictures = {
                {"loop_rail", 720, 64, LoopRail},
                {"finish_flag_9_slice", 48, 192, FinishFlag},
                {"train_me", 192, 112, TrainMe},
                {"train_other", 192, 112, TrainOther},
                {"racing_board", 1080, 1200, RacingBoard},
                {"racing_board_inner", 600, 200, RacingBoardInner},
                {"racing_board_bottom", 1080, 200, RacingBoardBottom},
                {"racing_icon", 256, 256, RacingIcon},
                {"tutorial_1", 720, 480, RaceTutorialLevels},
                {"tutorial_2", 720, 480, RaceTutorialRivals},
                {"tutorial_3", 720, 480, RaceTutorialPodium},
                {"banner_finish_gift", 1200, 400, [](const fs::path& art) { return FinishBanner(art, true); }},
                {"banner_finish_no_gift", 1200, 400, [](const fs::path& art) { return FinishBanner(art, false); }}}};
}

} // namespace quorvel::pictures
