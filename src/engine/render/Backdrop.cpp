#include "engine/render/Backdrop.h"

#include "engine/render/Compositor.h"

#include <algorithm>

namespace quorvel {
namespace {

constexpr int CellSize = DamageGrid::CellSize;

/// One item at the bottom, such as a landscape, is drawn about as fast as its picture would be copied.
constexpr std::size_t LeastDepth = 2;
/// Half a second.
constexpr int FramesKeptUnused = 30;
/// Frames in a row that drew more of it than they copied from it: what it holds keeps changing.
constexpr int FramesMostlyDrawn = 3;

int CellsFor(int pixels)
{
    return (pixels + CellSize - 1) / CellSize;
}

std::size_t AreaOf(PixelRect area)
{
    return std::size_t(area.Width()) * std::size_t(area.Height());
}

void Copy(PixelView from, PixelView to, PixelRect area)
{
    for (int y = area.top; y < area.bottom; ++y)
        std::copy_n(&from.At(area.left, y), area.Width(), &to.At(area.left, y));
}

} // namespace

void Backdrop::Composite(const DrawList& list, const Damage& damage, const DamageGrid& grid, PixelView frame)
{
    if (depth == 0 || damage.firstItem >= depth)
        return quorvel::Composite(list, damage, frame);
    if (picture.Width != frame.Width || picture.Height != frame.Height) {
        picture = Bitmap::Transparent(frame.Width, frame.Height);
        columns = CellsFor(frame.Width);
        held.assign(std::size_t(columns) * std::size_t(CellsFor(frame.Height)), 0);
    }

    // An area of damage is a row of whole cells.
    const int row = damage.area.top / CellSize;
    const int first = damage.area.left / CellSize;
    const int last = CellsFor(damage.area.right);
    bool same = true;
    for (int column = first; column < last && same; ++column)
        same = held[row * columns + column] == grid.FingerprintUnder(column, row);
    if (same) {
        Copy(picture.View(), frame, damage.area);
        copied += AreaOf(damage.area);
    } else {
        // From the very bottom: a cell of the row whose own items begin higher may show what the row's first hides.
        quorvel::Composite(list, {damage.area, 0}, frame, depth);
        Copy(frame, picture.View(), damage.area);
        for (int column = first; column < last; ++column)
            held[row * columns + column] = grid.FingerprintUnder(column, row);
        drawn += AreaOf(damage.area);
    }
    CompositeOver(list, damage.area, depth, frame);
}

void Backdrop::EndFrame(std::size_t unchanged, std::span<const Damage> damaged)
{
    framesUnused = copied + drawn > 0 ? 0 : framesUnused + 1;
    framesMostlyDrawn = drawn > copied ? framesMostlyDrawn + 1 : 0;
    copied = drawn = 0;

    std::size_t damagedArea = 0;
    for (const Damage& damage : damaged)
        damagedArea += AreaOf(damage.area);
    const bool worth = unchanged >= LeastDepth && damagedArea >= leastDamage;
    std::size_t next = depth;
    if (depth == 0 || framesMostlyDrawn >= FramesMostlyDrawn)
        next = worth ? unchanged : 0;
    else if (unchanged > depth && worth)
        next = unchanged;
    if (next != depth) {
        depth = next;
        std::ranges::fill(held, 0);
        framesMostlyDrawn = 0;
        framesUnused = 0;
    }
    if (framesUnused >= FramesKeptUnused)
        Drop();
}

void Backdrop::Rest()
{
    if (++framesUnused >= FramesKeptUnused)
        Drop();
}

void Backdrop::Drop()
{
    picture = {};
    held.clear();
    depth = 0;
}

} // namespace quorvel
