/*
 * Answers which graphic lies under a world point. Each query places the graphics afresh, drops
 * those that cannot be hit and reverses the rest, so the first one that covers the point is the
 * topmost.
 */
#include "engine/input/HitTest.h"

#include "engine/core/PerRun.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace quorvel {
namespace {

struct Targets {
    std::vector<PlacedGraphic> placed;
};

} // namespace

std::span<const PlacedGraphic> PointerTargets()
{
    std::vector<PlacedGraphic>& placed = PerRun<Targets>().placed;
    PlaceGraphics(placed);
    std::erase_if(placed, [](const PlacedGraphic& each) { return !each.hittable; });
    std::ranges::reverse(placed);
    return placed;
}

bool Covers(const PlacedGraphic& placed, Vec2 point)
{
    // What is scaled to nothing has no inverse, and would seem to hold every point.
    const Rect bounds = placed.toWorld.Apply(placed.rect).Intersection(placed.clip);
    // A turned graphic fills only part of its world bounds, so the point is also tested in local
    // units.
    return !bounds.IsEmpty() && bounds.Contains(point) && placed.rect.Contains(placed.toWorld.Inverse().Apply(point));
}

std::optional<PlacedGraphic> TopmostAt(Vec2 point)
{
    for (const PlacedGraphic& placed : PointerTargets()) {
        // Returned as a copy, because the next PointerTargets call refills the list.
        if (Covers(placed, point))
            return placed;
    }
    return std::nullopt;
}

Ref<SceneObject> HitTest(Vec2 point)
{
    const auto hit = TopmostAt(point);
    return hit ? &hit->graphic->Object() : nullptr;
}

} // namespace quorvel
