/*
 * Draws the ground and sets the easel state that later figures stand on. Hills, Dune and Field go
 * through FillLand, which both installs the crest and fills the area under it; Cliff installs a
 * flat crest itself, and Peaks sets only the depth. Peaks and Cliff get their rough edges from
 * Descent. Trail reads the crest, so it has to follow the land it crosses.
 */
#include "theme/landscape/motifs/Land.h"

#include <array>
#include <ranges>

namespace quorvel::landscape {

namespace {

/// Makes `crest` the easel's, and fills everything under it.
void FillLand(Easel& easel, Paint paint, std::function<float(float)> crest)
{
    // Y grows downwards, so the minimum keeps the crest from sinking below the floor. Both values
    // are held by the function itself, as it outlives this call.
    easel.Crest = [crest = std::move(crest), floor = easel.Floor](float x) { return std::min(crest(x), floor); };
    std::vector<Vec2> outline;
    for (float x = 0; x <= Width; x += 10)
        outline.push_back({x, easel.Crest(x)});
    const float bottom = easel.CoverBelow(std::ranges::max(outline, {}, &Vec2::y).y);
    outline.insert(outline.end(), {{Width, bottom}, {0, bottom}});
    easel.Polygon(paint, outline);
}

/// A rough line from a summit down to `foot`, going `slope` across for each unit down.
std::vector<Vec2> Descent(Easel& easel, Vec2 summit, float foot, float slope, float roughness)
{
    std::vector<Vec2> line{summit};
    // Steps lean outwards and inwards in turn. The last drop is cut to what is left, so the line
    // ends at `foot`; a summit already at or below `foot` stays a single point.
    for (float side = 1; line.back().y < foot; side = -side) {
        const float drop = std::min(easel.Between(35, 85), foot - line.back().y);
        line.push_back(line.back() + Vec2{drop * (slope + side * easel.Between(0.3f, 1) * roughness), drop});
    }
    return line;
}

/// The outline between two descents from one summit.
std::vector<Vec2> Join(const std::vector<Vec2>& left, const std::vector<Vec2>& right)
{
    std::vector<Vec2> outline(left.rbegin(), left.rend());
    // Skips the right line's first point, since for a mountain that is the summit, which the left
    // line has already supplied.
    outline.insert(outline.end(), right.begin() + 1, right.end());
    return outline;
}

// Cuts a descending line at `y` and puts a new end point on the cut: (0, 100) to (40, 160) cut at
// 130 ends at (20, 130). A line that stops short of `y` is returned whole. The first point must
// lie above `y`, as the step reads the point before the one found.
std::vector<Vec2> Above(std::vector<Vec2> line, float y)
{
    const auto below = std::ranges::find_if(line, [y](Vec2 point) { return point.y >= y; });
    if (below != line.end()) {
        *below = Lerp(below[-1], *below, (y - below[-1].y) / (below->y - below[-1].y));
        line.erase(below + 1, line.end());
    }
    return line;
}

std::vector<Vec2> SnowCap(Easel& easel, const std::vector<Vec2>& left, const std::vector<Vec2>& right, float depth)
{
    const float snowLine = left.front().y + depth;
    std::vector<Vec2> cap = Join(Above(left, snowLine), Above(right, snowLine));
    const Vec2 from = cap.back();
    const Vec2 to = cap.front();
    // Seven points lead back from the right end to the left, alternately above and below the snow
    // line by 8 to 26% of the depth, which gives a jagged lower edge.
    for (int tooth = 1; tooth < 8; ++tooth)
        cap.push_back(Lerp(from, to, float(tooth) / 8) +
                      Vec2{0, depth * easel.Between(0.08f, 0.26f) * (tooth % 2 ? -1.f : 1.f)});
    return cap;
}

} // namespace

void Hills::operator()(Easel& easel) const
{
    easel.Depth = depth;
    const Color color = cover ? easel.Lit(*cover) : easel.Land();
    // Far hills fade towards the haze lower down: by 45% at depth 0, 15% at 0.5 and not at all
    // from 0.75, where one plain colour is enough.
    const Color below =
        cover == Snow ? easel.Lit(SnowShadow) : Lerp(color, easel.Haze(), std::max(0.f, 0.45f - depth * 0.6f));
    const Vec2 phase = easel.Within({0, 0}, {6.3f, 6.3f});
    const float length = easel.Between(120, 170) + depth * 50;
    // The crest function takes a copy of the whole struct, because the easel goes on calling it
    // after this method returns. The knoll is a bell curve, down to 37% of its height 230 units
    // from its centre.
    FillLand(
        easel, below == color ? Paint{color} : easel.Fade(y - swing, color, y + 260, below),
        [*this, phase, length](float x) {
            const float fromKnoll = (x - knoll.x) / 230;
            return y + swing * (std::sin(x / length + phase.x) * 0.75f + std::sin(x / length * 2.3f + phase.y) * 0.3f) +
                   tilt * (x / Width - 0.5f) - knoll.y * std::exp(-fromKnoll * fromKnoll);
        });
}

void Peaks::operator()(Easel& easel) const
{
    easel.Depth = depth;
    for (const Vec2 summit : summits) {
        // The foot lies at least 250 below the horizon and 450 below the summit, unless the floor
        // comes first.
        const float foot = std::min(std::max(easel.Horizon + 250, summit.y + 450), easel.Floor);
        const auto left = Descent(easel, summit, foot, -0.85f, 0.45f);
        const auto right = Descent(easel, summit, foot, 0.85f, 0.45f);
        const auto spine = Descent(easel, summit, foot, 0.1f, 0.7f);
        easel.Polygon(easel.Fade(summit.y + snow, easel.Land(), foot, Lerp(easel.Land(), easel.Haze(), 0.4f)),
                      Join(left, right));
        if (snow > 0)
            easel.Polygon(Lerp(easel.Lit(Snow), White, 0.4f), SnowCap(easel, left, right, snow));
        const Color shade = Lerp(easel.Shadow(), Color::FromRgb(0x2A48A8), 0.5f);
        // Reuses `right`, so that the shade ends exactly on the mountain's edge, while the rough
        // spine divides the light side from the dark.
        easel.Polygon(easel.Fade(summit.y, shade.WithAlpha(0.3f), foot, shade.WithAlpha(0.08f)), Join(spine, right));
    }
}

void Dune::operator()(Easel& easel) const
{
    easel.Depth = depth;
    FillLand(easel, easel.Land(),
             [top = top](float x) { return top.y + 210 * (1 - std::exp(-std::abs(x - top.x) / 330)); });
    std::vector<Vec2> lee;
    // Follows the installed crest from the right edge back to the top, so the shaded side matches
    // the filled dune. The next loop adds the top itself, then winds down the ridge in ever wider
    // swings.
    for (float x = Width; x > top.x; x -= 10)
        lee.push_back({x, easel.Crest(x)});
    for (float down = 0; down <= 420; down += 10)
        lee.push_back(top + Vec2{std::sin(down / 48) * (20 + down * 0.35f), down});
    lee.push_back({Width, top.y + 420});
    const Color shade = Lerp(easel.Shadow(), Color::FromRgb(0x5A2A4A), 0.4f);
    easel.Polygon(easel.Fade(top.y, shade.WithAlpha(0.42f), top.y + 420, shade.WithAlpha(0)), lee);
}

void Cliff::operator()(Easel& easel) const
{
    easel.Depth = depth;
    // Gives the same height for any x, so figures need an x between `left` and `right` to stand on
    // the rock.
    easel.Crest = [y = top](float) { return y; };
    auto outline = Descent(easel, {left, top}, easel.Floor, -0.16f, 0.3f);
    std::ranges::reverse(outline);
    std::ranges::copy(Descent(easel, {right, top}, easel.Floor, 0.16f, 0.3f), std::back_inserter(outline));
    easel.Polygon(easel.Fade(top, easel.Lit(rock), easel.Floor, easel.Shaded(rock, 0.5f)), outline);
    for (float x = left + 40; x < right - 30; x += easel.Between(60, 100)) {
        const float foot = Lerp(top, easel.Floor, easel.Between(0.5f, 1));
        auto crack = Descent(easel, {x, top}, foot, -0.03f, 0.22f);
        // One point 36 to the right of the start closes the crack into a thin wedge. The cap,
        // drawn later, covers its upper end.
        crack.push_back({x + 36, top});
        easel.Polygon(easel.Shadow(0.2f), crack);
    }
    easel.Box(cap, {left - 12, top - 8}, {right - left + 24, 30}, 15);
    for (float x = left + 20; x < right - 10; x += easel.Between(30, 55))
        easel.Oval(cap, {x, top + 18}, easel.Within({22, 10}, {34, 24}));
}

void Field::operator()(Easel& easel) const
{
    constexpr int RowsAside = 11;
    constexpr float RowSpacing = 300;
    easel.Depth = 1;
    FillLand(easel, soil, [y = from.y](float) { return y; });
    // Outer rows first, since each hides the one beyond it.
    for (int order = RowsAside * 2; order >= 0; --order) {
        // Orders 22, 21, 20 down to 1, 0 become rows -11, 11, -10 down to 1, 0, working inwards
        // from both sides.
        const int row = (order + 1) / 2 * (order % 2 ? 1 : -1);
        // Adding RowsAside keeps the index from going negative. `colors` must hold at least one
        // entry, or the remainder divides by zero.
        const Pigment color = colors[std::size_t(row + RowsAside) % colors.size()];
        const Vec2 end{from.x + (float(row) + 0.3f) * RowSpacing, Height};
        const Vec2 half{RowSpacing * 0.36f, 0};
        easel.Polygon(easel.Shaded(color, 0.22f), std::array{from, end - half, end + half});
        for (const float light : {0.f, 0.16f, 0.36f}) {
            std::string blooms;
            // Multiplying makes the gaps grow towards the viewer, as perspective asks, and needs a
            // start above 0 to advance at all. Lighter passes use fewer, smaller dots nearer the
            // row's middle, so the darker ones show around them.
            for (float along = 0.07f; along < 1.05f; along *= 1.018f + light * 0.05f) {
                const Vec2 at = Lerp(from, end + half * easel.Between(light - 1, 1 - light) - Vec2{0, 14}, along);
                if (at.x > -30 && at.x < Width + 30)
                    blooms += Dot(at, along * (27 - light * 40));
            }
            easel.Shape(easel.Sunlit(color, light), blooms);
        }
    }
    easel.Box(easel.Fade(from.y, easel.Haze(0.5f), from.y + 160, easel.Haze(0)), {0, from.y}, {Width, 160});
    // Figures that follow get this depth, not the 1 used for painting the rows.
    easel.Depth = 0.6f;
}

void Trail::operator()(Easel& easel) const
{
    const Vec2 start{from.x, std::max(from.y, easel.Crest(from.x))};
    std::vector<Vec2> left;
    std::vector<Vec2> right;
    for (int step = 0; step <= 60; ++step) {
        const float along = float(step) / 60;
        // Squaring bunches the points near the far end and widens the trail late: at width 380,
        // halfway through the steps it is 107 wide, at the end 392.
        const float near = along * along;
        const Vec2 middle{Lerp(start.x, Width / 2, near) + std::sin(along * 9.5f) * along * 170,
                          Lerp(start.y, Height, near)};
        left.push_back(middle - Vec2{6 + near * width / 2, 0});
        right.push_back(middle + Vec2{6 + near * width / 2, 0});
    }
    easel.Polygon(easel.Fade(start.y, easel.Sunlit(color), Height, easel.Shaded(color, 0.1f)), Join(left, right));
}

} // namespace quorvel::landscape
