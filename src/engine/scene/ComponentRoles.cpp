/*
 * Fills an object's roles by trying casts on one component at a time, so the order of the calls
 * decides who holds a contested role.
 */
#include "engine/scene/ComponentRoles.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Layout.h"

namespace quorvel {
namespace {

template <class Role>
void Offer(const Role*& holder, const Component& component)
{
    // A failed cast leaves null, and the role stays open for the next component. One component may
    // take several roles.
    if (!holder)
        holder = dynamic_cast<const Role*>(&component);
}

} // namespace

void ComponentRoles::Assign(Component& component)
{
    Offer(OwnCanvas, component);
    if (!component.IsEnabled())
        return;
    Offer(Scaler, component);
    Offer(Group, component);
    Offer(Sizer, component);
    Offer(Layout, component);
    Offer(Item, component);
    Clips = Clips || dynamic_cast<const Clip*>(&component);
    if (auto* graphic = dynamic_cast<Graphic*>(&component))
        Graphics.push_back(graphic);
}

} // namespace quorvel
