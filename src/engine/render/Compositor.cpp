#include "engine/render/Compositor.h"

#include "engine/render/PixelPack.h"

#include <algorithm>
#include <utility>

namespace quorvel {
namespace {

using namespace PixelPack;
using Ints = std::int32_t __attribute__((ext_vector_type(Length)));
using Floats = float __attribute__((ext_vector_type(Length)));

constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Black = 0xFF000000;
constexpr Ints Lanes{0, 1, 2, 3};

/// Places in a raster have 16 binary digits after the point.
constexpr int FixedOne = 1 << 16;

template <class Vector, class Number>
Vector Clamped(Vector values, Number least, Number most)
{
    return __builtin_elementwise_min(__builtin_elementwise_max(values, Vector(least)), Vector(most));
}

/// A stretch of a line, which conditions narrow down.
struct Interval {
    float from;
    float to;

    /// Keeps the places `t` at which `start + t * step` lies between the bounds.
    void Narrow(float start, float step, float least, float most)
    {
        if (step != 0) {
            const auto [first, last] = std::minmax({(least - start) / step, (most - start) / step});
            *this = {std::max(from, first), std::min(to, last)};
        } else if (start < least || start > most) {
            to = from - 1;
        }
    }
};

bool IsClear(Pack pack)
{
    return __builtin_reduce_or(pack) == 0;
}

/// Blends the pixel at `row + at` with the one after it and the two below them, `stride` further on, by the fractions
/// of `u` across and by `down`, in 256ths.
Pack Blended(const std::uint32_t* row, int stride, Ints at, Ints u, Pack down)
{
    const auto pairs = [&](const std::uint32_t* from) {
        return std::pair(__builtin_shufflevector(Load(from + at[0]), Load(from + at[1]), 0, 1, 4, 5),
                         __builtin_shufflevector(Load(from + at[2]), Load(from + at[3]), 0, 1, 4, 5));
    };
    const auto [upperFirst, upperSecond] = pairs(row);
    const auto [lowerFirst, lowerSecond] = pairs(row + stride);
    // Much of a picture, such as what lies around a ray or a glow, is wholly transparent.
    if (IsClear(upperFirst | upperSecond | lowerFirst | lowerSecond))
        return Pack{};

    const auto mixAcross = [across = std::bit_cast<Pack>(u >> 8 & 255)](Pack first, Pack second) {
        return Mix(__builtin_shufflevector(first, second, 0, 2, 4, 6),
                   __builtin_shufflevector(first, second, 1, 3, 5, 7), across);
    };
    return Mix(mixAcross(upperFirst, upperSecond), mixAcross(lowerFirst, lowerSecond), down);
}

/// Blends the four pixels around each place. The places count from the centre of the frame's corner pixel.
Pack Sample(const Raster& raster, Ints u, Ints v)
{
    const int stride = raster.Stride();
    const Ints x = Clamped(u >> 16, 0, raster.Width() + 1);
    const Ints y = Clamped(v >> 16, 0, raster.Height() + 1);
    return Blended(raster.Row(-1) - 1, stride, y * stride + x, u, std::bit_cast<Pack>(v >> 8 & 255));
}

/// The same, for places that all lie on one row of the raster: `v` is theirs.
Pack SampleAlongRow(const Raster& raster, Ints u, int v)
{
    const int y = std::clamp(v >> 16, 0, raster.Height() + 1);
    const Ints x = Clamped(u >> 16, 0, raster.Width() + 1);
    return Blended(raster.Row(y - 1) - 1, raster.Stride(), x, u, Pack(std::uint32_t(v >> 8 & 255)));
}

/// How much of each of four pixels, in 255ths, lies within `radius` of the segment from the origin to `end`.
Pack Coverage(Floats x, float y, Vec2 end, float radius)
{
    const float lengthSquared = std::max(end.x * end.x + end.y * end.y, 1e-6f);
    const Floats along = Clamped((x * end.x + y * end.y) / lengthSquared, 0.f, 1.f);
    const Floats dx = x - along * end.x;
    const Floats dy = y - along * end.y;
    const Floats squared = dx * dx + dy * dy;
    const Floats distance{std::sqrt(squared[0]), std::sqrt(squared[1]), std::sqrt(squared[2]), std::sqrt(squared[3])};
    return __builtin_convertvector(Clamped(radius + 0.5f - distance, 0.f, 1.f) * 255 + 0.5f, Pack);
}

/// Draws the part of one item that lies in `area`.
struct ItemDrawer {
    const DrawList& list;
    PixelView frame;
    PixelRect area;
    std::uint32_t tint;

    void operator()(const DrawItem::Fill&) const
    {
        const Pack color = tint;
        for (int y = area.top; y < area.bottom; ++y) {
            if (tint >> 24 == 255)
                std::fill_n(&frame.At(area.left, y), area.Width(), tint);
            else
                ChangeRow(&frame.At(area.left, y), area.Width(), [=](int, Pack back) { return Over(color, back); });
        }
    }

    void operator()(const DrawItem::Copy& copy) const
    {
        const Raster& raster = copy.picture->raster;
        for (int y = area.top; y < area.bottom; ++y) {
            const std::uint32_t* source = raster.Row(y - copy.top) + (area.left - copy.left);
            if (raster.IsOpaque() && tint == White)
                std::copy_n(source, area.Width(), &frame.At(area.left, y));
            else
                Blend(y, area.left, area.right, [=](int at) { return Load(source + at); });
        }
    }

    void operator()(const DrawItem::Warp& warp) const
    {
        const Raster& raster = warp.picture->raster;
        const Vec2 step = warp.toRaster.xAxis;
        for (int y = area.top; y < area.bottom; ++y) {
            const Vec2 start = warp.toRaster.Apply(Vec2{0.5f, float(y) + 0.5f});
            Interval inside{float(area.left), float(area.right - 1)};
            inside.Narrow(start.x, step.x, warp.part.min.x, warp.part.max.x);
            inside.Narrow(start.y, step.y, warp.part.min.y, warp.part.max.y);
            if (std::ceil(inside.from) > inside.to)
                continue;

            // Stepping in integers from the row's very start makes a pixel's place independent of the area.
            const int left = int(std::ceil(inside.from));
            const int du = RoundToInt(step.x * FixedOne);
            const int dv = RoundToInt(step.y * FixedOne);
            const Ints u = int(std::llrint((start.x + 0.5) * FixedOne) + std::int64_t(du) * left) + Lanes * du;
            const Ints v = int(std::llrint((start.y + 0.5) * FixedOne) + std::int64_t(dv) * left) + Lanes * dv;
            // A picture that is only scaled reads the same two rows of its raster all along a row of the frame.
            if (dv == 0)
                Blend(y, left, int(inside.to) + 1,
                      [=, &raster](int at) { return SampleAlongRow(raster, u + at * du, v[0]); });
            else
                Blend(y, left, int(inside.to) + 1,
                      [=, &raster](int at) { return Sample(raster, u + at * du, v + at * dv); });
        }
    }

    void operator()(const DrawItem::Line& line) const
    {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int left = area.left; left < area.right; left += LinePiece)
                DrawLinePiece(line, y, left, std::min(left + LinePiece, area.right));
        }
    }

    static constexpr int LinePiece = 256;

    /// The segments' coverage is gathered first, so that a translucent line is no darker at its joints.
    void DrawLinePiece(const DrawItem::Line& line, int y, int left, int right) const
    {
        std::array<std::uint32_t, LinePiece + Length> covered{};
        int first = right;
        int last = left;

        const std::span<const Vec2> points = list.PointsOf(line);
        const float reach = line.radius + 1;
        Vec2 from = points.front();
        for (const Vec2 to : points.subspan(points.size() > 1)) {
            const Vec2 start = std::exchange(from, to);
            const Vec2 end = to - start;
            const float rowY = float(y) + 0.5f - start.y;
            Interval near{0, 1};
            near.Narrow(0, end.y, rowY - reach, rowY + reach);
            if (near.from > near.to)
                continue;

            const auto [least, most] = std::minmax({start.x + end.x * near.from, start.x + end.x * near.to});
            const int begin = std::max(left, PixelRect::Snap(least - reach));
            const int stop = std::min(right, PixelRect::Snap(most + reach));
            if (begin >= stop)
                continue;
            ChangeRow(&covered[begin - left], stop - begin, [&](int at, Pack before) {
                const Floats x = __builtin_convertvector(Lanes + begin + at, Floats) + 0.5f - start.x;
                return __builtin_elementwise_max(before, Coverage(x, rowY, end, line.radius));
            });
            first = std::min(first, begin);
            last = std::max(last, stop);
        }
        if (first < last)
            Blend(y, first, last, [&](int at) { return Load(&covered[first - left + at]) * 0x01010101; });
    }

    /// Lays `source(offset)`, tinted, over part of a row.
    template <class Source>
    void Blend(int y, int left, int right, Source source) const
    {
        std::uint32_t* row = &frame.At(left, y);
        const Pack color = tint;
        if (tint == White) {
            ChangeRow(row, right - left, [=](int at, Pack back) {
                const Pack front = source(at);
                return IsClear(front) ? back : Over(front, back);
            });
        } else {
            ChangeRow(row, right - left, [=](int at, Pack back) {
                const Pack front = source(at);
                return IsClear(front) ? back : Over(Tinted(front, color), back);
            });
        }
    }
};

void DrawItems(const DrawList& list, std::span<const DrawItem> items, PixelRect within, PixelView frame)
{
    for (const DrawItem& item : items) {
        const PixelRect area = item.bounds.Intersection(within);
        if (!area.IsEmpty())
            std::visit(ItemDrawer{list, frame, area, item.tint}, item.what);
    }
}

} // namespace

void Composite(const DrawList& list, const Damage& damage, PixelView frame, std::size_t end)
{
    const auto items = std::span(list.Items).subspan(damage.firstItem);
    if (items.empty() || !items.front().opaque.Contains(damage.area))
        ItemDrawer{list, frame, damage.area, Black}(DrawItem::Fill{});
    DrawItems(list, items.first(std::min(items.size(), end - std::min(end, damage.firstItem))), damage.area, frame);
}

void CompositeOver(const DrawList& list, PixelRect area, std::size_t first, PixelView frame)
{
    DrawItems(list, std::span(list.Items).subspan(std::min(first, list.Items.size())), area, frame);
}

} // namespace quorvel
