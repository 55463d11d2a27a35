/*
 * Finds the touch area under a world point. Colliders join a per-run list when enabled and leave
 * it when disabled; both lookups scan that list with their own filter and keep the collider whose
 * centre is nearest.
 */
#include "engine/input/Collider.h"

#include "engine/core/PerRun.h"
#include "engine/scene/SceneObject.h"

#include <limits>
#include <vector>

namespace quorvel {
namespace {

struct Colliders {
    std::vector<Collider*> enabled;
};

template <class Filter>
Ref<Collider> NearestAt(Vec2 point, Filter counts)
{
    Collider* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Collider* collider : PerRun<Colliders>().enabled) {
        if (!counts(*collider) || !collider->Contains(point))
            continue;
        const float distance = Distance(point, collider->Object().WorldRect().Center());
        // On equal distances the collider that was enabled first stays.
        if (distance < nearestDistance) {
            nearest = collider;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace

Ref<Collider> Collider::At(Vec2 point, int layer)
{
    return NearestAt(point, [&](const Collider& collider) { return collider.Layer == layer; });
}

Ref<Collider> Collider::PressedAt(Vec2 point, int order)
{
    return NearestAt(point, [&](const Collider& collider) {
        return collider.SortingOrder >= order && collider.OnPressed.HasHandlers();
    });
}

bool Collider::Contains(Vec2 point) const
{
    // Ends the test before the transform is inverted and the size divided by.
    if (Object().WorldRect().IsEmpty())
        return false;
    const Rect rect = Object().LocalRect();
    const Vec2 local = Object().LocalToWorld().Inverse().Apply(point);
    if (Outline == Shape::Box)
        return rect.Contains(local);
    const Vec2 fromCenter = local - rect.Center();
    // Dividing by the full size puts the rim at 0.5. In a 4 by 2 rectangle, (2, 0) from the centre
    // gives 0.5 and is inside; (2, 1) gives about 0.71 and is outside.
    return std::hypot(fromCenter.x / rect.Width(), fromCenter.y / rect.Height()) <= 0.5f;
}

void Collider::OnEnabled()
{
    PerRun<Colliders>().enabled.push_back(this);
}

void Collider::OnDisabled()
{
    std::erase(PerRun<Colliders>().enabled, this);
}

} // namespace quorvel
