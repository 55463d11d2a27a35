/*
 * Builds the SVG fragments and documents that the event pictures are put together from. Blank and
 * Landscape return whole documents, while Art and the shapes return fragments to be joined into
 * their body or overlay. Colours and text go into the markup unescaped, so callers must pass valid
 * SVG. Unreadable art and a landscape that is no SVG are reported by exceptions.
 */
#include "tools/pictures/PictureArt.h"

#include "engine/sdl/Decode.h"
#include "theme/landscape/recipes/Recipes.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace quorvel::pictures {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string Blank(int width, int height, const std::string& body)
{
    // The viewBox equals the size, so one unit of the body is one unit of the document, whatever
    // pixel size it is rasterised at.
    return fmt::format(R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}">)~"
                       "{2}</svg>",
                       width, height, body);
}

std::string Landscape(const landscape::Recipe& recipe, float x, float y, float width, float height,
                      const std::string& overlay)
{
    std::string svg = recipe.ToSvg();
    // The root tag is cut away so that the scenery can go under a new root with another viewBox.
    // The first '>' is taken as that tag's end, so nothing containing one may come before it.
    const std::size_t open = svg.find('>');
    const std::size_t close = svg.rfind("</svg>");
    if (open == std::string::npos || close == std::string::npos)
        throw std::runtime_error("a landscape is no SVG document");
    // The viewBox selects the window, and the translation moves the overlay's origin to the
    // window's corner. In a window at (0, 820), an overlay point (330, 60) lands on (330, 880) of
    // the landscape.
    return fmt::format(
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="{2}" height="{3}" viewBox="{0} {1} {2} {3}">)~"
        R"~({4}<g transform="translate({0} {1})">{5}</g></svg>)~",
        x, y, width, height, svg.substr(open + 1, close - open - 1), overlay);
}

std::string Art(const fs::path& art, std::string_view name, float x, float y, float size)
{
    const std::string svg = ReadText(art / (std::string(name) + ".svg"));
    const Result<Vec2> own = SvgSize(svg);
    // The width divides the scale below, so zero must be refused here.
    if (!own || own->x <= 0)
        throw std::runtime_error(fmt::format("{}.svg has no size", name));
    const std::size_t open = svg.find('>');
    const std::size_t close = svg.rfind("</svg>");
    // One factor scales both directions, so the height follows the drawing's own shape: a drawing
    // 256 wide at size 64 is scaled by 0.25. Its viewBox is dropped with the root tag, so its
    // coordinates should start at 0 and match its stated size.
    return fmt::format(R"~(<g transform="translate({} {}) scale({})">{}</g>)~", x, y, size / own->x,
                       svg.substr(open + 1, close - open - 1));
}

std::string Trophy(float x, float y, float size)
{
    // The cup is drawn with a bowl from -50 to 50, so a size of 200 doubles it. The foot reaches
    // 118 of these units below y.
    const float s = size / 100;
    return fmt::format(
        R"~(<g transform="translate({0} {1}) scale({2})">)~"
        // Handles, behind the bowl.
        R"~(<path d="M-44 8C-78 8-78 52-34 56" fill="none" stroke="{4}" stroke-width="12" stroke-linecap="round"/>)~"
        R"~(<path d="M44 8C78 8 78 52 34 56" fill="none" stroke="{4}" stroke-width="12" stroke-linecap="round"/>)~"
        R"~(<path d="M-50 0H50C50 52 28 80 0 80-28 80-50 52-50 0Z" fill="{4}"/>)~"
        R"~(<path d="M-50-6H50C50 46 28 74 0 74-28 74-50 46-50-6Z" fill="{3}"/>)~"
        R"~(<path d="M-32 8C-32 34-22 52-8 60" fill="none" stroke="#FFE7A8" stroke-width="8" stroke-linecap="round"/>)~"
        R"~(<rect x="-9" y="72" width="18" height="26" fill="{4}"/>)~"
        R"~(<rect x="-34" y="96" width="68" height="22" rx="8" fill="{4}"/>)~"
        R"~(<rect x="-34" y="92" width="68" height="20" rx="8" fill="{5}"/>)~"
        R"~(<path d="M0 14 7 28 22 30 11 40 14 55 0 48-14 55-11 40-22 30-7 28Z" fill="#FFF3C9"/>)~"
        "</g>",
        x, y, s, Honey, HoneyEdge, Ink);
}

std::string Card(float x, float y, float width, float height, float corner)
{
    // From back to front: a faint shadow 10 units lower, the edge at full height, and the face 8
    // units shorter. The card proper thus stays within `height`, and only the shadow goes beyond
    // it.
    return fmt::format(R"~(<rect x="{0}" y="{5}" width="{2}" height="{3}" rx="{4}" fill="{7}" fill-opacity="0.25"/>)~"
                       R"~(<rect x="{0}" y="{1}" width="{2}" height="{3}" rx="{4}" fill="{6}"/>)~"
                       R"~(<rect x="{0}" y="{1}" width="{2}" height="{8}" rx="{4}" fill="{9}"/>)~",
                       x, y, width, height, corner, y + 10, PaperEdge, Night, height - 8, Paper);
}

std::string Podium(float x, float bottom, float width, float gap, const PodiumStep (&steps)[3])
{
    std::string svg;
    for (const PodiumStep& step : steps) {
        // Steps grow upwards from the shared bottom line, y pointing down: a height of 240 on 492
        // puts the top at 252. The edge is the same rectangle 8 units lower, so it ends below
        // `bottom`.
        const float top = bottom - step.height;
        svg += fmt::format(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="16" fill="{}"/>)~", x, top + 8, width,
                           step.height, step.edge);
        svg += fmt::format(R"~(<rect x="{}" y="{}" width="{}" height="{}" rx="16" fill="{}"/>)~", x, top, width,
                           step.height, step.top);
        // `x` is the function's own copy and serves as the cursor. From 170, with a width of 150
        // and a gap of 5, the steps start at 170, 325 and 480.
        x += width + gap;
    }
    return svg;
}

std::string BannerRibbon(std::string_view edge, std::string_view face)
{
    // The coordinates are fixed, so this suits only windows of 900 by 300. The band covers the
    // middle of the notched ends, which stick out 30 units on each side and 12 below.
    return fmt::format(R"~(<rect x="0" y="0" width="900" height="300" fill="{}" fill-opacity="0.25"/>)~"
                       R"~(<path d="M120 196H780L744 232 780 268H120L156 232Z" fill="{}"/>)~"
                       R"~(<path d="M150 188H750V256H150Z" fill="{}"/>)~",
                       Night, edge, face);
}

std::string Tile(float x, float y, float size, std::string_view fill, std::string_view edge)
{
    // Corners and edge grow with the tile: at 80 the radius is 17.6 and the face 73.6 high,
    // leaving 6.4 of edge.
    return fmt::format(R"~(<rect x="{0}" y="{1}" width="{2}" height="{2}" rx="{3}" fill="{5}"/>)~"
                       R"~(<rect x="{0}" y="{1}" width="{2}" height="{4}" rx="{3}" fill="{6}"/>)~",
                       x, y, size, size * 0.22f, size - size * 0.08f, edge, fill);
}

landscape::Recipe Chapter(std::size_t index)
{
    const std::vector<landscape::Recipe> chapters = landscape::Chapters();
    // The index wraps, so with 10 chapters 12 would give number 2. The list must not be empty,
    // since its length is the divisor.
    return chapters[index % chapters.size()];
}

} // namespace quorvel::pictures
