/*
 * Composes the pictures of two events, one about honey jars and one about moles, as SVG text.
 * Small builders such as Jar, WholeMole, Garland and Badge return or wrap fragments, which larger
 * scenes place over a landscape or a card. Two recipes describe the scenery, and three Shape
 * values cut each of them to a screen format. The two functions at the end fill tables of names,
 * sizes and drawing functions; the drawing happens when an entry's function is called.
 */
#include "theme/landscape/recipes/Ingredients.h"
#include "tools/pictures/EventPictures.h"
#include "tools/pictures/PictureArt.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

namespace quorvel::pictures {
namespace {

namespace fs = std::filesystem;

// Local shades that complete the shared palette. The fur colours are handed to Furred, which
// writes them over a white in a stored drawing.
constexpr std::string_view HoneyLight = "#FFE7A8";
constexpr std::string_view LeafEdge = "#1E8A5C";
constexpr std::string_view Soil = "#8A5A34";
constexpr std::string_view SoilDark = "#5E3B22";
constexpr std::string_view NormalFur = "#9A6A4A";
constexpr std::string_view GoldFur = "#F2B632";

// The backgrounds are one landscape seen through the three shapes of screen: tall phones crop its sides, tablets its
// sky. The landscape is 900 by 1600 of its units.

struct Shape {
    std::string_view Name;
    int Width;
    int Height;
    // The window onto the landscape, in its units, while Width and Height are the size of the
    // picture. Both need the same proportions: 900 by 1200 and 1024 by 1365 are both close to 3 to
    // 4.
    float X, Y, ViewWidth, ViewHeight;
};

// The window is 738 wide, so an X of 81 takes the same strip, (900 - 738) / 2, off both sides.
constexpr Shape Tall{"background_1_2", 886, 1920, 81, 0, 738, 1600};
constexpr Shape Normal{"background_normal", 900, 1600, 0, 0, 900, 1600};
// Starts at 400 and is 1200 high, so it ends at 1600 and keeps the ground whole while the sky is
// cut.
constexpr Shape Square{"background_ipad", 1024, 1365, 0, 400, 900, 1200};

landscape::Recipe HoneyMeadow()
{
    using namespace landscape;
    // The parts run from far to near: the hills step down from y 990 to 1400 as their depth rises
    // to 0.9, with trees and sunflowers between them. The flowers are strewn to 1620, past the
    // lower edge at 1600, so the meadow does not stop short of it.
    return {"Honey meadow",
            Moods::Honeyed,
            1000,
            {Sun{{640, 860}, 110}, Clouds{220, 520, 0.25f}, Hills{.y = 990, .swing = 30, .knoll = {230, 160}},
             Hills{.y = 1100, .depth = 0.3f, .swing = 50}, Row{Tree{{0x8CB84F, 0xA7C957}, 0xFFB92E}, 7, 150},
             Hills{.y = 1240, .depth = 0.6f}, Row{Sunflower, 14, 140}, Hills{.y = 1400, .depth = 0.9f, .swing = 30},
             Strew{Flower{{0xFFD36B, 0xFFF1C4, 0xF2A0C4}, 0xD98A00}, 60, 1420, 1620, 26, 70}}};
}

landscape::Recipe MoleGarden()
{
    using namespace landscape;
    // Built like HoneyMeadow, so that the same windows suit both. MoleGround sets its hills by
    // this recipe's ground and has to follow if the hills move.
    return {"Mole garden",
            Moods::Breeze,
            1020,
            {Sun{{250, 880}, 100}, Clouds{230, 540, 0.22f}, Hills{.y = 1010, .swing = 40, .knoll = {700, 140}},
             Hills{.y = 1120, .depth = 0.3f}, Row{Tree{{0x5DAE4F, 0x7CC46A}, 0xEF5B6B}, 6, 170},
             Hills{.y = 1260, .depth = 0.6f, .swing = 24}, Row{Pumpkin, 7, 70, 80, 820},
             Hills{.y = 1420, .depth = 0.9f},
             Strew{Flower{{0xEF5B6B, 0xFFF8EC, 0xC9B0F5}, 0xFFB92E}, 50, 1440, 1620, 24, 64}}};
}

/// A molehill on the meadow, its foot centred on (x, y).
std::string Molehill(float x, float y, float width)
{
    // A quadratic curve rises to half the height of its control point, so the point goes 2h up to
    // give a hill of height h. A width of 150 gives h 63, a control point 126 up and a top 63
    // above the foot.
    const float h = width * 0.42f;
    return fmt::format(R"~(<path d="M{0} {1}Q{2} {3} {4} {1}Z" fill="{6}"/>)~"
                       R"~(<ellipse cx="{5}" cy="{7}" rx="{8}" ry="{9}" fill="{10}"/>)~",
                       x - width / 2, y, x, y - h * 2, x + width / 2, x, Soil, y - h * 0.35f, width * 0.2f,
                       width * 0.08f, SoilDark);
}

std::string Background(const landscape::Recipe& recipe, const Shape& shape, const std::string& ground)
{
    // Ground is given in landscape units but the overlay counts from the window's corner, so it is
    // shifted back by that corner. In the Square window, which starts at 400, a foot at y 1500
    // lands at 1100 of 1200.
    return Landscape(recipe, shape.X, shape.Y, shape.ViewWidth, shape.ViewHeight,
                     fmt::format(R"~(<g transform="translate({} {})">{}</g>)~", -shape.X, -shape.Y, ground));
}

std::string MoleGround()
{
    // The positions fit the narrowest window, Tall, which shows x 81 to 819: the left hill spans
    // 85 to 235 and the right one 625 to 815.
    return Molehill(160, 1500, 150) + Molehill(720, 1540, 190) + Molehill(470, 1330, 90);
}

/// A honey jar in a 100-unit frame centred on (x, y), filled to `level` (0 to 1); a full jar runs over.
std::string Jar(float x, float y, float size, float level, const fs::path& art)
{
    // Coordinates below are in the 100-unit frame with its origin in the middle. The group opened
    // on the next line stays open until the end of the function, so nothing may return in between.
    const float s = size / 100;
    std::string body = fmt::format(R"~(<g transform="translate({} {}) scale({})">)~", x, y, s);
    body += fmt::format(R"~(<rect x="-40" y="-28" width="80" height="82" rx="22" fill="{}"/>)~", PaperEdge);
    body +=
        fmt::format(R"~(<rect x="-40" y="-32" width="80" height="82" rx="22" fill="{}" fill-opacity="0.92"/>)~", Paper);
    // Zero or less leaves the jar empty, and more than 1 counts as full. The honey keeps its
    // bottom at y 44 and grows upwards: level 0.5 gives h 35 and top 9, level 1 gives 70 and -26.
    if (level > 0) {
        const float h = 70 * std::min(level, 1.f);
        const float top = 44 - h;
        body += fmt::format(R"~(<rect x="-34" y="{}" width="68" height="{}" rx="16" fill="{}"/>)~", top, h, HoneyEdge);
        // Six units shorter than the darker copy, so that shows as a lip at the bottom. This needs
        // h above 6; the lowest level in use, 0.25, gives 17.5.
        body += fmt::format(R"~(<rect x="-34" y="{}" width="68" height="{}" rx="16" fill="{}"/>)~", top, h - 6, Honey);
        // T mirrors the control point of the first half, so the shine dips on the left and rises
        // on the right.
        body += fmt::format(R"~(<path d="M-26 {0}Q-13 {1} 0 {0}T26 {0}" fill="none" stroke="{2}" stroke-width="5" )~"
                            R"~(stroke-linecap="round"/>)~",
                            top + 8, top + 16, HoneyLight);
    }
    // The glint goes over the honey, so the contents look as if they were behind glass.
    body +=
        R"~(<path d="M-28 -18V30" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="7" stroke-linecap="round"/>)~";
    body += fmt::format(R"~(<rect x="-30" y="-46" width="60" height="18" rx="6" fill="{}"/>)~", Ink);
    body += fmt::format(R"~(<rect x="-34" y="-52" width="68" height="14" rx="7" fill="{}"/>)~", Berry);
    body += Art(art, "weekly/block", -16, 6, 32);
    body += "</g>";
    return body;
}

/// The four jars of a row, the last the fullest and the only one that runs over.
std::string Stage(int stage, int size, const fs::path& art)
{
    // Stages count from 1 to 4 and become quarters: stage 3 is filled to 0.75.
    const float level = 0.25f * float(stage);
    std::string body = Jar(size / 2.f, size * 0.55f, size * 0.86f, level, art);
    // The last stage passes both tests and gets two sparkles, stage 3 gets one. Positions are
    // fractions of the size, so the 400 and the 160 wide pictures share one layout.
    if (stage >= 3)
        body += Art(art, "effects/sparkle", size * 0.72f, size * 0.06f, size * 0.2f);
    if (stage == 4)
        body += Art(art, "effects/sparkle", size * 0.08f, size * 0.22f, size * 0.16f);
    return Blank(size, size, body);
}

/// A round badge on its darker edge, `inner` drawn on it.
std::string Badge(int size, std::string_view face, std::string_view edge, const std::string& inner)
{
    // For a size of 256 the centre is 128, the face has radius 117.76 and its edge lies 7.68
    // lower, ending at about 253.
    const float c = size / 2.f;
    std::string body =
        fmt::format(R"~(<circle cx="{0}" cy="{1}" r="{2}" fill="{3}"/>)~", c, c + size * 0.03f, size * 0.46f, edge);
    body += fmt::format(R"~(<circle cx="{0}" cy="{0}" r="{1}" fill="{2}"/>)~", c, size * 0.46f, face);
    body += fmt::format(R"~(<circle cx="{0}" cy="{0}" r="{1}" fill="{2}"/>)~", c, size * 0.38f, Paper);
    // The inner fragment is placed in the units of the whole picture and is not clipped, so it can
    // reach over the rim.
    return Blank(size, size, body + inner);
}

/// A garland across the top of the screen: a cord that sags, and `charms` hung from it.
std::string Garland(const std::vector<std::string_view>& colours, bool hexagons)
{
    // The cord's path below has these numbers written into it, with 621 as half the width, so the
    // two have to change together.
    constexpr int width = 1242;
    constexpr int height = 240;
    std::string body =
        fmt::format(R"~(<path d="M0 30Q621 150 1242 30" fill="none" stroke="{}" stroke-width="8"/>)~", Ink);
    constexpr int count = 11;
    for (int i = 0; i < count; ++i) {
        // The middle of each of eleven equal parts, which keeps the outer charms off the ends.
        // Charm 5 has t 0.5 and hangs at x 621, y 90, the lowest point of the cord.
        const float t = (i + 0.5f) / count;
        const float x = t * width;
        // On the cord: a quadratic curve whose middle control point lies 120 below its ends.
        const float y = 30 + 240 * t * (1 - t);
        // The colours repeat in order. The list must not be empty, since its size is the divisor.
        const std::string_view colour = colours[std::size_t(i) % colours.size()];
        if (hexagons) {
            // The same hexagon 6 units lower makes the thick lower edge, and the small light one
            // is centred on the front.
            body += fmt::format(R"~(<path d="M{0} {1}l26 15v30l-26 15-26-15v-30Z" fill="{2}"/>)~", x, y + 6, HoneyEdge);
            body += fmt::format(R"~(<path d="M{0} {1}l26 15v30l-26 15-26-15v-30Z" fill="{2}"/>)~", x, y, colour);
            body += fmt::format(R"~(<path d="M{0} {1}l12 7v14l-12 7-12-7v-14Z" fill="#FFF1C4"/>)~", x, y + 18);
        } else {
            body += fmt::format(R"~(<path d="M{0} {1}l34 0-34 70-34-70Z" fill="{2}"/>)~", x, y, colour);
            body += fmt::format(R"~(<circle cx="{0}" cy="{1}" r="9" fill="{2}"/>)~", x, y + 4, Paper);
        }
    }
    return Blank(width, height, body);
}

/// A board of tiles in the tutorial pictures: `letters` of one word, the marked one lit and holding `under`.
std::string Board(const std::string& under, int marked)
{
    std::string overlay = Card(90, 120, 620, 300);
    for (int column = 0; column < 5; ++column) {
        // Lights the tiles before `marked`: 3 lights columns 0 to 2 and leaves 3 and 4 plain. Both
        // callers put their drawing at the next column, whose tile starts at x 466.
        const bool lit = column < marked;
        overlay += Tile(130 + column * 112, 200, 96, lit ? Honey : Sand, lit ? HoneyEdge : PaperEdge);
    }
    return overlay + under;
}

std::string BlockTutorialReveal(const fs::path& art)
{
    // The block is 72 wide and fits inside the fourth tile, x 466 to 562. The hand is added after
    // it and so points from in front.
    std::string overlay = Board(Art(art, "weekly/block", 486, 212, 72), 3);
    overlay += Art(art, "tutorial/hand", 500, 270, 150);
    return Landscape(Chapter(3), 50, 700, 800, 533.33f, overlay);
}

std::string BlockTutorialJars(const fs::path& art)
{
    std::string overlay = Card(100, 60, 600, 420);
    // Centres at 190, 330, 470 and 610 are balanced about x 400. The levels are the same quarters
    // that Stage uses.
    for (int i = 0; i < 4; ++i)
        overlay += Jar(190 + i * 140, 240, 120, 0.25f * float(i + 1), art);
    overlay += Art(art, "rewards/coin-pile-2", 320, 340, 150);
    overlay += Art(art, "effects/sparkle", 600, 80, 60);
    return Landscape(HoneyMeadow(), 50, 980, 800, 533.33f, overlay);
}

// The moles. Their parts share one 160-unit frame, so that the board lays them out the same as its built-in ones.

/// One of the game's drawings with its first white, the part that the board tints, in `fur`.
std::string Furred(const fs::path& art, std::string_view name, std::string_view fur, float x = 0, float y = 0,
                   float size = 160)
{
    std::string svg = Art(art, name, x, y, size);
    // Replaces the first match only, so later whites keep their colour. The search is for this
    // exact spelling in capitals, and a drawing without it comes back unchanged.
    if (const std::size_t white = svg.find("#FFFFFF"); white != std::string::npos)
        svg.replace(white, 7, fur);
    return svg;
}

std::string MolePart(const fs::path& art, std::string_view name, std::string_view fur)
{
    // The part fills the frame from its corner, without the offsets that WholeMole adds.
    return Blank(160, 160, Furred(art, name, fur));
}

std::string GoldHat(const fs::path& art)
{
    std::string body = R"~(<path d="M36 58L46 22 64 42 80 14 96 42 114 22 124 58Z" fill="#FFC93C"/>)~";
    // The band lies over the crown's lower edge at y 58, and the jewels follow so that they sit on
    // top of both.
    body += R"~(<rect x="30" y="52" width="100" height="14" rx="7" fill="#E0A526"/>)~";
    body += fmt::format(R"~(<circle cx="80" cy="44" r="8" fill="{}"/><circle cx="56" cy="50" r="5" fill="{}"/>)~"
                        R"~(<circle cx="104" cy="50" r="5" fill="{}"/>)~",
                        Berry, Sky, Leaf);
    body += Art(art, "effects/sparkle", 112, 4, 34);
    return Blank(160, 160, body);
}

std::string GardenHat()
{
    // The brim's centre line and the foot of the dome are both at y 58, so the front half of the
    // brim shows below the dome.
    std::string body = fmt::format(R"~(<ellipse cx="80" cy="58" rx="62" ry="12" fill="{}"/>)~", LeafEdge);
    body += fmt::format(R"~(<path d="M44 58C44 30 58 18 80 18C102 18 116 30 116 58Z" fill="{}"/>)~", Leaf);
    body += fmt::format(R"~(<rect x="44" y="44" width="72" height="10" fill="{}"/>)~", Berry);
    body += fmt::format(R"~(<circle cx="104" cy="46" r="9" fill="{}"/><circle cx="104" cy="46" r="4" fill="{}"/>)~",
                        Paper, Honey);
    return Blank(160, 160, body);
}

/// A whole mole in a frame `size` wide, its top left at (x, y).
std::string WholeMole(const fs::path& art, float x, float y, float size, bool gold)
{
    const std::string_view fur = gold ? GoldFur : NormalFur;
    // A size of 220 gives a scale of 1.375. Size measures one part's frame, not the whole mole:
    // the hands are moved 47 units out and the hat's frame starts 51 above y, so a caller has to
    // leave room there.
    const float s = size / 160;
    std::string body = fmt::format(R"~(<g transform="translate({} {}) scale({})">)~", x, y, s);
    // As the board lays the parts out: the head 45 units over the body, the hat 32 over the head.
    body += Furred(art, "weekly/mole-body", fur, 0, 26);
    // Both sides use the same hand drawing, shifted and not mirrored. The head and hat come later
    // and cover what they overlap.
    body += Furred(art, "weekly/mole-hand", fur, -47, 26);
    body += Furred(art, "weekly/mole-hand", fur, 47, 26);
    body += Furred(art, "weekly/mole-head", fur, 0, -19);
    // Drawn with its own colours for either fur: `gold` changes the fur and nothing else.
    body += Art(art, "weekly/mole-hat", 0, -51, 160);
    return body + "</g>";
}

std::string MoleIcon(const fs::path& art)
{
    // Hill, then mole, then a stroke of soil along the hill's foot at y 214, which hides the
    // mole's lower edge so that it seems to rise from the ground.
    std::string inner = Molehill(128, 214, 190);
    inner += WholeMole(art, 48, 70, 160, false);
    inner += fmt::format(R"~(<path d="M40 214H216" stroke="{}" stroke-width="14" stroke-linecap="round"/>)~", Soil);
    return Badge(256, Leaf, LeafEdge, inner);
}

std::string EventCompleted(const fs::path& art)
{
    std::string body = fmt::format(R"~(<circle cx="200" cy="210" r="170" fill="{}"/>)~", HoneyLight);
    // Twelve rays, one every 30 degrees, each 0.24 radians wide. They reach 190 from the centre,
    // 20 beyond the disc, and just touch the lower edge at 210 + 190 = 400.
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        body += fmt::format(R"~(<path d="M200 210L{} {}L{} {}Z" fill="{}" fill-opacity="0.55"/>)~",
                            200 + 190 * std::cos(a - 0.12), 210 + 190 * std::sin(a - 0.12),
                            200 + 190 * std::cos(a + 0.12), 210 + 190 * std::sin(a + 0.12), Honey);
    }
    body += Trophy(200, 90, 190);
    body += WholeMole(art, 36, 200, 150, true);
    body += Art(art, "effects/confetti", 250, 20, 130);
    body += Art(art, "effects/sparkle", 300, 250, 60);
    return Blank(400, 400, body);
}

// The wheel. Slot i lies i tenths of a turn clockwise from the top, as the wheel screen lays its prizes out.

constexpr float WheelSide = 800;
// The wheel drawings also write this centre as a plain 400 in their text, so a change of WheelSide
// means going through them.
constexpr float WheelCentre = WheelSide / 2;

std::string Polar(float radius, double degrees)
{
    // Degrees run clockwise from the top: sine goes to x, and cosine is taken away because y grows
    // downwards. A radius of 380 at 90 degrees gives "780.0 400.0", ready to follow a path
    // command.
    const double a = degrees * std::numbers::pi / 180;
    return fmt::format("{:.1f} {:.1f}", WheelCentre + radius * std::sin(a), WheelCentre - radius * std::cos(a));
}

std::string WheelInner()
{
    // One face for each of the ten slots. No two neighbours match, and neither do the last and the
    // first, which meet on the wheel.
    constexpr std::string_view faces[] = {HoneyLight, Paper, "#D6EAFB", Paper, "#CFEFDF",
                                          HoneyLight, Paper, "#FCD5DA", Paper, "#D6EAFB"};
    std::string body = fmt::format(R"~(<circle cx="400" cy="400" r="396" fill="{}"/>)~", PaperEdge);
    constexpr float r = 380;
    for (int slot = 0; slot < 10; ++slot) {
        // Half a slot back, so that a slot is centred on its own direction: slot 0 runs from -18
        // to 18 degrees and slot 1 from 18 to 54.
        const double from = slot * 36.0 - 18;
        // The arc flags ask for the short way round, clockwise, which is right as long as a slot
        // is less than half a turn.
        body += fmt::format(R"~(<path d="M400 400L{}A{} {} 0 0 1 {}Z" fill="{}"/>)~", Polar(r, from), r, r,
                            Polar(r, from + 36), faces[slot]);
        body += fmt::format(R"~(<path d="M400 400L{}" stroke="{}" stroke-width="6"/>)~", Polar(r, from), PaperEdge);
    }
    body += fmt::format(R"~(<circle cx="400" cy="408" r="84" fill="{}"/><circle cx="400" cy="400" r="84" fill="{}"/>)~",
                        SoilDark, Soil);
    body += fmt::format(R"~(<circle cx="400" cy="400" r="56" fill="{}"/>)~", SoilDark);
    return Blank(int(WheelSide), int(WheelSide), body);
}

std::string WheelCircle()
{
    // The rings have no fill, so the middle stays clear for what lies behind. The main one, 40
    // thick at radius 380, reaches from 360 to 400, the edge of the picture.
    std::string body =
        fmt::format(R"~(<circle cx="400" cy="404" r="380" fill="none" stroke="{}" stroke-width="44"/>)~", HoneyEdge);
    body += fmt::format(R"~(<circle cx="400" cy="400" r="380" fill="none" stroke="{}" stroke-width="40"/>)~", Honey);
    body +=
        fmt::format(R"~(<circle cx="400" cy="400" r="366" fill="none" stroke="{}" stroke-width="6"/>)~", HoneyLight);
    // Twenty studs, 18 degrees apart: the even ones stand at the middle of WheelInner's slots, the
    // odd ones on the lines between them.
    for (int socket = 0; socket < 20; ++socket)
        body += fmt::format(R"~(<circle cx="{}" cy="{}" r="9" fill="{}"/>)~",
                            WheelCentre + 380 * std::sin(socket * std::numbers::pi / 10),
                            WheelCentre - 380 * std::cos(socket * std::numbers::pi / 10), HoneyEdge);
    return Blank(int(WheelSide), int(WheelSide), body);
}

std::string WheelCircleDecor()
{
    // Larger than the 800 wide wheel pictures by 70 on each side, which gives the flowers room to
    // stand over the rim.
    constexpr int side = 940;
    constexpr float c = side / 2.f;
    std::string body;
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees keeps the flowers away from the top, the bottom and the
        // sides, where the frame is closest.
        const double a = (i * 45 + 22.5) * std::numbers::pi / 180;
        const float x = c + 432 * float(std::sin(a));
        const float y = c - 432 * float(std::cos(a));
        const double deg = i * 45 + 22.5;
        // The leaves are drawn pointing up from the origin. Turning them by the flower's own angle
        // makes them point away from the centre.
        body += fmt::format(R"~(<g transform="translate({} {}) rotate({})">)~", x, y, deg);
        body += fmt::format(R"~(<path d="M0 0C-40-10-56-34-60-50-36-50-12-34 0 0Z" fill="{}"/>)~", Leaf);
        body += fmt::format(R"~(<path d="M0 0C40-10 56-34 60-50 36-50 12-34 0 0Z" fill="{}"/>)~", LeafEdge);
        body += "</g>";
        const std::string_view petal = i % 2 ? Berry : Paper;
        // Five petals, 72 degrees apart, in picture units since the turned group is already
        // closed. The honey centre comes last and covers the place where they meet.
        for (int p = 0; p < 5; ++p) {
            const double q = p * 2 * std::numbers::pi / 5;
            body += fmt::format(R"~(<circle cx="{}" cy="{}" r="13" fill="{}"/>)~", x + 14 * std::cos(q),
                                y + 14 * std::sin(q), petal);
        }
        body += fmt::format(R"~(<circle cx="{}" cy="{}" r="9" fill="{}"/>)~", x, y, Honey);
    }
    return Blank(side, side, body);
}

std::string WheelMole(const fs::path& art)
{
    // A size of 220 set in by 40 centres the body in the 300 wide picture; the soil is drawn after
    // it and covers its foot.
    std::string body = WholeMole(art, 40, 60, 220, false);
    body += fmt::format(R"~(<path d="M40 290H260" stroke="{}" stroke-width="20" stroke-linecap="round"/>)~", Soil);
    return Blank(300, 300, body);
}

std::string WheelLowerBody()
{
    std::string body = fmt::format(R"~(<path d="M250 0H390L420 150H220Z" fill="{}"/>)~", SoilDark);
    body += fmt::format(R"~(<path d="M262 0H378L402 140H238Z" fill="{}"/>)~", Soil);
    body += fmt::format(R"~(<path d="M20 240Q320 90 620 240Z" fill="{}"/>)~", SoilDark);
    body += fmt::format(R"~(<path d="M40 240Q320 110 600 240Z" fill="{}"/>)~", Soil);
    // The tufts stand at x 90, 205, 320, 435 and 550, balanced about the middle of the 640 wide
    // picture.
    for (int tuft = 0; tuft < 5; ++tuft) {
        const float x = 90 + tuft * 115;
        body += fmt::format(R"~(<path d="M{0} 232l-10-34 14 22 6-32 8 32 12-24-6 36Z" fill="{1}"/>)~", x, Leaf);
    }
    return Blank(640, 240, body);
}

std::string MoleTutorialBoard(const fs::path& art)
{
    // The mole starts at the fourth tile, the first that Board leaves plain, and the hand is laid
    // over it.
    std::string overlay = Board(WholeMole(art, 470, 150, 110, false), 3);
    overlay += Art(art, "tutorial/hand", 520, 290, 130);
    return Landscape(MoleGarden(), 50, 980, 800, 533.33f, overlay);
}

std::string MoleTutorialGold(const fs::path& art)
{
    std::string overlay = Card(140, 80, 520, 380);
    overlay += WholeMole(art, 190, 130, 220, true);
    // Three coins climb to the right, from (500, 382) to (580, 190). Their centres are 104 apart
    // and their radius is 46, so they do not touch.
    for (int i = 0; i < 3; ++i) {
        overlay +=
            fmt::format(R"~(<circle cx="{}" cy="{}" r="46" fill="{}"/><circle cx="{}" cy="{}" r="46" fill="{}"/>)~",
                        500 + i * 40, 390 - i * 96, HoneyEdge, 500 + i * 40, 382 - i * 96, Honey);
        overlay +=
            fmt::format(R"~(<circle cx="{}" cy="{}" r="26" fill="{}"/>)~", 500 + i * 40, 382 - i * 96, HoneyLight);
    }
    overlay += Art(art, "effects/sparkle", 420, 100, 60);
    return Landscape(Chapter(4), 50, 700, 800, 533.33f, overlay);
}

std::string MoleTutorialWheel(const fs::path& art)
{
    std::string overlay;
    overlay += fmt::format(R"~(<circle cx="400" cy="276" r="206" fill="{}"/>)~", HoneyEdge);
    overlay += fmt::format(R"~(<circle cx="400" cy="270" r="200" fill="{}"/>)~", Honey);
    // A small wheel with its own centre, (400, 270). Slot 0 runs from the top to 36 degrees, and
    // two faces take turns; as ten is even, the last and the first also differ.
    for (int slot = 0; slot < 10; ++slot) {
        const double a = slot * std::numbers::pi / 5;
        const double b = a + std::numbers::pi / 5;
        overlay += fmt::format(R"~(<path d="M400 270L{} {}A180 180 0 0 1 {} {}Z" fill="{}"/>)~",
                               400 + 180 * std::sin(a), 270 - 180 * std::cos(a), 400 + 180 * std::sin(b),
                               270 - 180 * std::cos(b), slot % 2 ? Paper : HoneyLight);
    }
    overlay += fmt::format(R"~(<circle cx="400" cy="270" r="40" fill="{}"/>)~", Soil);
    overlay += fmt::format(R"~(<path d="M400 96L376 48H424Z" fill="{}"/>)~", Berry);
    overlay += Art(art, "rewards/coin", 596, 320, 90);
    overlay += Art(art, "effects/sparkle", 150, 110, 60);
    overlay += WholeMole(art, 100, 300, 160, false);
    return Landscape(MoleGarden(), 50, 700, 800, 533.33f, overlay);
}

} // namespace

EventPictureSet BlockEventPictures()
{
    std::vector<EventPicture> pictures;
    for (const Shape& shape : {Normal, Tall, Square}) {
        // The shape is captured by value because the loop variable is gone by the time the picture
        // is drawn.
        pictures.push_back({shape.Name, shape.Width, shape.Height,
                            [shape](const fs::path&) { return Background(HoneyMeadow(), shape, ""); }});
    }
    pictures.push_back({"top_decor", 1242, 240, [](const fs::path&) {
                            return Garland({Honey, "#FFD36E", HoneyEdge}, true);
                        }});
    // The views point at string literals, which outlive these local arrays, so the names stay
    // valid after the return.
    constexpr std::string_view big[] = {"big_stage1", "big_stage2", "big_stage3", "big_stage4"};
    constexpr std::string_view small[] = {"small_stage1", "small_stage2", "small_stage3", "small_stage4"};
    // The loop counts from 0 to index the names, while Stage counts from 1, hence the added one.
    // The stage is copied into the lambda, as the counter keeps changing.
    for (int stage = 0; stage < 4; ++stage)
        pictures.push_back({big[stage], 400, 400, [stage](const fs::path& art) { return Stage(stage + 1, 400, art); }});
    for (int stage = 0; stage < 4; ++stage)
        pictures.push_back(
            {small[stage], 160, 160, [stage](const fs::path& art) { return Stage(stage + 1, 160, art); }});
    pictures.push_back({"tutorial1", 720, 480, BlockTutorialReveal});
    pictures.push_back({"tutorial2", 720, 480, BlockTutorialJars});
    // The jar is placed in the badge's units and filled to 0.6, a level that none of the stages
    // shows.
    pictures.push_back({"icon_button", 256, 256, [](const fs::path& art) {
                            return Badge(256, Honey, HoneyEdge, Jar(128, 136, 150, 0.6f, art));
                        }});
    pictures.push_back({"icon_ingame", 144, 144,
                        [](const fs::path& art) { return Blank(144, 144, Art(art, "weekly/block", 0, 0, 144)); }});
    // A block of 88 with a margin of 4 on each side fills the 96 wide icon.
    pictures.push_back(
        {"icon_small", 96, 96, [](const fs::path& art) { return Blank(96, 96, Art(art, "weekly/block", 4, 4, 88)); }});
    // The list is moved into the result, so its entries are not copied.
    return {.Folder = "we_bee_honey", .Pictures = std::move(pictures)};
}

EventPictureSet MoleEventPictures()
{
    std::vector<EventPicture> pictures;
    for (const Shape& shape : {Normal, Tall, Square}) {
        // Differs from the honey backgrounds in its recipe and in the molehills, which Background
        // shifts to suit each window.
        pictures.push_back({shape.Name, shape.Width, shape.Height,
                            [shape](const fs::path&) { return Background(MoleGarden(), shape, MoleGround()); }});
    }
    pictures.push_back({"event_completed", 400, 400, EventCompleted});
    pictures.push_back({"mainscreen_icon", 256, 256, MoleIcon});
    pictures.push_back(
        {"mole_gold_body", 160, 160, [](const fs::path& art) { return MolePart(art, "weekly/mole-body", GoldFur); }});
    pictures.push_back({"mole_gold_hat", 160, 160, GoldHat});
    pictures.push_back(
        {"mole_gold_head", 160, 160, [](const fs::path& art) { return MolePart(art, "weekly/mole-head", GoldFur); }});
    // Two names for one drawing: both hands get the same picture, and the lambda needs no capture
    // as the name belongs to the entry.
    for (const std::string_view hand : {"mole_gold_hand_1", "mole_gold_hand_2"})
        pictures.push_back(
            {hand, 160, 160, [](const fs::path& art) { return MolePart(art, "weekly/mole-hand", GoldFur); }});
    pictures.push_back({"mole_gold_broom", 160, 160,
                        [](const fs::path& art) { return Blank(160, 160, Art(art, "weekly/mole-broom", 0, 0, 160)); }});
    pictures.push_back({"mole_normal_body", 160, 160,
                        [](const fs::path& art) { return MolePart(art, "weekly/mole-body", NormalFur); }});
    // GardenHat takes no path, so the lambda adapts it to the signature that the table expects.
    // The wheel parts below are wrapped for the same reason.
    pictures.push_back({"mole_normal_hat", 160, 160, [](const fs::path&) { return GardenHat(); }});
    pictures.push_back({"mole_normal_head", 160, 160,
                        [](const fs::path& art) { return MolePart(art, "weekly/mole-head", NormalFur); }});
    for (const std::string_view hand : {"mole_normal_hand_1", "mole_normal_hand_2"})
        pictures.push_back(
            {hand, 160, 160, [](const fs::path& art) { return MolePart(art, "weekly/mole-hand", NormalFur); }});
    // Four colours over eleven pennants: the first three appear three times, Sky twice.
    pictures.push_back({"top_decor", 1242, 240, [](const fs::path&) {
                            return Garland({Leaf, Berry, Honey, Sky}, false);
                        }});
    pictures.push_back({"tutorial_wam_1", 720, 480, MoleTutorialBoard});
    pictures.push_back({"tutorial_wam_2", 720, 480, MoleTutorialGold});
    pictures.push_back({"tutorial_wam_3", 720, 480, MoleTutorialWheel});
    pictures.push_back({"wheel_mole", 300, 300, WheelMole});
    pictures.push_back({"wheel_inner", 800, 800, [](const fs::path&) { return WheelInner(); }});
    pictures.push_back({"wheel_circle", 800, 800, [](const fs::path&) { return WheelCircle(); }});
    pictures.push_back({"wheel_circle_decor", 940, 940, [](const fs::path&) { return WheelCircleDecor(); }});
    pictures.push_back({"wheel_lower_body", 640, 240, [](const fs::path&) { return WheelLowerBody(); }});
    return {.Folder = "we_mole_garden", .Pictures = std::move(pictures)};
}

} // namespace quorvel::pictures
