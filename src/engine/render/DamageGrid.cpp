/*
 * Finds the parts of the frame that differ between one draw list and the next without looking at
 * pixels. Compare sets the last fingerprints aside, stamps each item in drawing order onto the
 * cells it touches, and gathers the cells whose fingerprint changed into areas. Cells and items
 * carry over from call to call, and the span returned shows the grid's own `damage`, which the
 * next Compare overwrites.
 */
#include "engine/render/DamageGrid.h"

#include <algorithm>
#include <array>
#include <bit>

namespace quorvel {
namespace {

constexpr int CellSize = DamageGrid::CellSize;
// Not 0, which Backdrop keeps for cells it has not drawn: an empty cell would pass for one already
// held.
constexpr std::uint64_t Blank = 1;

// Depends on order, so two items that swap places change the cell.
std::uint64_t Fold(std::uint64_t fingerprint, std::uint64_t word)
{
    const std::uint64_t product = (fingerprint ^ word) * 0x9E3779B97F4A7C15;
    return product ^ product >> 29;
}

class Fingerprint {
public:
    Fingerprint(const DrawList& list, const DrawItem& item) : list(list)
    {
        Add(item.what.index(), item.tint, item.bounds);
        std::visit(*this, item.what);
    }

    void operator()(const DrawItem::Fill&) {}
    void operator()(const DrawItem::Copy& copy) { Add(copy.picture->id, copy.left, copy.top); }
    void operator()(const DrawItem::Warp& warp) { Add(warp.picture->id, warp.toRaster, warp.part); }
    void operator()(const DrawItem::Line& line)
    {
        Add(line.radius);
        for (const Vec2 point : list.PointsOf(line))
            Add(point);
    }

    std::uint64_t Value = Blank;

private:
    // Folds the bits in as 32-bit words, so a field's size must be a multiple of 4; 0 and -0 count
    // as different.
    template <class... Fields>
    void Add(const Fields&... fields)
    {
        const auto addWords = [this](const auto& field) {
            for (const std::uint32_t word : std::bit_cast<std::array<std::uint32_t, sizeof field / 4>>(field))
                Value = Fold(Value, word);
        };
        (addWords(fields), ...);
    }

    const DrawList& list;
};

int CellsFor(int pixels)
{
    return (pixels + CellSize - 1) / CellSize;
}

} // namespace

DamageGrid::DamageGrid(int width, int height)
    : frame{0, 0, width, height}, columns(CellsFor(width)), rows(CellsFor(height)), cells(std::size_t(columns) * rows)
{
    damage.reserve(cells.size());
}

std::span<const Damage> DamageGrid::Compare(const DrawList& list, std::size_t under)
{
    for (Cell& cell : cells)
        cell = {.fingerprint = Blank, .lastFingerprint = cell.fingerprint};
    // Assigned, not swapped: each keeps its memory, so an unchanged frame allocates nothing.
    lastItems = items;
    items.clear();
    // Runs one step past the last item so that `under` may equal or exceed the count. With 5
    // items, an `under` of 2 is taken before item 2 is stamped and covers 0 and 1; 9 covers all
    // five.
    for (std::size_t index = 0; index <= list.Items.size(); ++index) {
        if (index == std::min(under, list.Items.size())) {
            for (Cell& cell : cells)
                cell.under = cell.fingerprint;
        }
        if (index < list.Items.size())
            Stamp(list, index);
    }
    unchanged = std::size_t(std::ranges::mismatch(items, lastItems).in1 - items.begin());
    lastItems.reserve(items.capacity());

    damage.clear();
    for (int row = 0; row < rows; ++row)
        CollectDamage(row);
    return damage;
}

PixelRect DamageGrid::AreaOf(int column, int row) const
{
    return frame.Intersection({column * CellSize, row * CellSize, (column + 1) * CellSize, (row + 1) * CellSize});
}

void DamageGrid::Stamp(const DrawList& list, std::size_t index)
{
    const DrawItem& item = list.Items[index];
    const std::uint64_t fingerprint = items.emplace_back(Fingerprint(list, item).Value);
    for (int row = item.bounds.top / CellSize; row < CellsFor(item.bounds.bottom); ++row) {
        for (int column = item.bounds.left / CellSize; column < CellsFor(item.bounds.right); ++column) {
            Cell& cell = cells[row * columns + column];
            // What lies beneath no longer shows, so the fingerprint starts anew: if item 2 hides
            // the cell, changes to 0 and 1 do no damage there, and drawing can begin at 2.
            if (item.opaque.Contains(AreaOf(column, row))) {
                cell.fingerprint = Blank;
                cell.firstItem = index;
            }
            cell.fingerprint = Fold(cell.fingerprint, fingerprint);
        }
    }
}

void DamageGrid::CollectDamage(int row)
{
    bool joinsLast = false;
    for (int column = 0; column < columns; ++column) {
        const Cell& cell = cells[row * columns + column];
        const bool changed = cell.fingerprint != cell.lastFingerprint;
        if (changed && joinsLast) {
            damage.back().area.right = AreaOf(column, row).right;
            // A joined area begins at the lowest item any of its cells needs: 4 and 1 give 1.
            damage.back().firstItem = std::min(damage.back().firstItem, cell.firstItem);
        } else if (changed) {
            damage.push_back({AreaOf(column, row), cell.firstItem});
        }
        joinsLast = changed;
    }
}

} // namespace quorvel
