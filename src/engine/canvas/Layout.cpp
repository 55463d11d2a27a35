#include "engine/canvas/Layout.h"

#include "engine/core/PerRun.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <span>

namespace quorvel {
namespace {

struct Revision {
    std::uint64_t number = 1;
};

/// Not reset with a run, so that it never repeats: a renderer that outlives one run cannot take the next run's scene
/// for the one it drew.
std::uint64_t placeRevision = 1;

/// A child on its way to a slot.
struct Entry {
    const SceneObject* child;
    float grow;
    Vec2 size;
};

/// One coordinate of a Vec2, so that rows and columns share their arithmetic.
using Coordinate = float Vec2::*;

Coordinate Along(const LayoutOptions& options)
{
    return options.axis == Axis::Horizontal ? &Vec2::x : &Vec2::y;
}

Coordinate Across(const LayoutOptions& options)
{
    return options.axis == Axis::Horizontal ? &Vec2::y : &Vec2::x;
}

Vec2 PaddingSize(const LayoutOptions& options)
{
    return -Rect{}.Inset(options.padding).Size();
}

/// The children that take part, at the widths they want and with no height yet.
std::vector<Entry> Gather(const SceneObject& parent)
{
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(parent.ChildCount()));
    for (int index = 0; index < parent.ChildCount(); ++index) {
        const SceneObject& child = parent.Child(index);
        if (!LinearLayout::TakesPart(child))
            continue;
        const LayoutItem* item = child.Roles().Item;
        entries.push_back({&child, item ? item->Settings.grow : 0, {child.WantedWidth(), 0}});
    }
    return entries;
}

void MeasureHeights(std::span<Entry> entries)
{
    for (Entry& entry : entries)
        entry.size.y = entry.child->WantedHeight(entry.size.x);
}

/// What the entries take up together on one coordinate, without the padding.
float Extent(std::span<const Entry> entries, Coordinate coordinate, const LayoutOptions& options)
{
    float sum = 0;
    float largest = 0;
    for (const Entry& entry : entries) {
        sum += entry.size.*coordinate;
        largest = std::max(largest, entry.size.*coordinate);
    }
    if (entries.empty() || coordinate != Along(options))
        return largest;
    return sum + options.spacing * static_cast<float>(entries.size() - 1);
}

void FitAcross(std::span<Entry> entries, float room, const LayoutOptions& options)
{
    const Coordinate across = Across(options);
    for (Entry& entry : entries) {
        if (entry.child->OwnSize().*across == 0)
            entry.size.*across = options.across == Align::Stretch ? room : std::min(entry.size.*across, room);
    }
}

/// Takes `excess` from the children with no width of their own, in proportion to their widths.
void GiveWay(std::span<Entry> entries, float excess)
{
    const auto yields = [](const Entry& entry) { return entry.child->OwnSize().x == 0; };
    float yielding = 0;
    for (const Entry& entry : entries)
        yielding += yields(entry) ? entry.size.x : 0;
    for (Entry& entry : entries) {
        if (yields(entry))
            entry.size.x *= yielding > excess ? 1 - excess / yielding : 0;
    }
}

void FitAlong(std::span<Entry> entries, float room, const LayoutOptions& options)
{
    const Coordinate along = Along(options);
    float shares = 0;
    for (Entry& entry : entries) {
        if (entry.grow > 0) {
            shares += entry.grow;
            entry.size.*along = 0;
        }
    }

    const float spare = room - Extent(entries, along, options);
    if (spare < 0 && options.axis == Axis::Horizontal)
        GiveWay(entries, -spare);
    for (Entry& entry : entries) {
        if (entry.grow > 0)
            entry.size.*along = std::max(spare, 0.f) * entry.grow / shares;
    }
}

void Fit(std::span<Entry> entries, Coordinate coordinate, float room, const LayoutOptions& options)
{
    (coordinate == Along(options) ? FitAlong : FitAcross)(entries, std::max(room, 0.f), options);
}

/// The part of the spare room that goes before the content.
float Lead(Align align)
{
    return align == Align::Start ? 0.f : align == Align::End ? 1.f : 0.5f;
}

} // namespace

void InvalidateLayout()
{
    ++PerRun<Revision>().number;
    NoteMoved();
}

void NoteMoved()
{
    ++placeRevision;
}

std::uint64_t PlaceRevision()
{
    return placeRevision;
}

std::uint64_t LayoutRevision()
{
    return PerRun<Revision>().number;
}

LinearLayout::LinearLayout(LayoutOptions options) : options(options) {}

const LayoutOptions& LinearLayout::Options() const
{
    return options;
}

void LinearLayout::SetOptions(LayoutOptions newOptions)
{
    options = newOptions;
    InvalidateLayout();
}

float LinearLayout::PreferredWidth() const
{
    return Extent(Gather(Object()), &Vec2::x, options) + PaddingSize(options).x;
}

float LinearLayout::PreferredHeight(float width) const
{
    auto entries = Gather(Object());
    Fit(entries, &Vec2::x, width - PaddingSize(options).x, options);
    MeasureHeights(entries);
    return Extent(entries, &Vec2::y, options) + PaddingSize(options).y;
}

bool LinearLayout::TakesPart(const SceneObject& child)
{
    const ComponentRoles& roles = child.Roles();
    return child.IsActiveSelf() && !roles.Scaler && !(roles.Item && roles.Item->Settings.ignored);
}

std::vector<LinearLayout::Slot> LinearLayout::Arrange(Rect rect) const
{
    const Rect inner = rect.Inset(options.padding);
    const Vec2 room = inner.Size();
    auto entries = Gather(Object());
    Fit(entries, &Vec2::x, room.x, options);
    MeasureHeights(entries);
    Fit(entries, &Vec2::y, room.y, options);

    const Coordinate along = Along(options);
    const Coordinate across = Across(options);
    float spare = room.*along - Extent(entries, along, options);
    const float gaps = entries.size() > 1 ? static_cast<float>(entries.size() - 1) : 0;
    // Children that do not fit close their gaps before they overlap one another or run out of the layout.
    const float closed = gaps > 0 ? std::clamp(-spare, 0.f, std::max(options.spacing, 0.f) * gaps) : 0;
    spare += closed;
    const bool spreads = options.along == Align::Stretch && spare > 0 && gaps > 0;
    const float gap = options.spacing - (gaps > 0 ? closed / gaps : 0) + (spreads ? spare / gaps : 0);

    std::vector<Slot> slots;
    slots.reserve(entries.size());
    Vec2 fromTopLeft;
    fromTopLeft.*along = spreads ? 0 : spare * Lead(options.along);
    for (const auto& [child, grow, size] : entries) {
        fromTopLeft.*across = (room.*across - size.*across) * Lead(options.across);
        slots.push_back({child, size, {inner.min.x + fromTopLeft.x, inner.max.y - fromTopLeft.y - size.y}});
        fromTopLeft.*along += size.*along + gap;
    }
    return slots;
}

} // namespace quorvel
