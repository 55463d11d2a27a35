/*
 * Keeps the tree and the components on it, with each object owning its children and components
 * through unique pointers. Moving or destroying a branch takes its pointer out of the parent's
 * list with Detach and puts it into another list, so the object itself stays at its address.
 * Changes to the structure invalidate the layout, and those that can alter activity end in
 * RefreshActivity or RunDueHooks, after the links are in place.
 */
#include "engine/canvas/Layout.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <stdexcept>

namespace quorvel {
namespace {

// Gives the index of the owner, or the size of the list when there is none.
template <class T>
auto FindOwned(const std::vector<std::unique_ptr<T>>& owners, const T* owned)
{
    return std::ranges::find_if(owners, [&](const auto& owner) { return owner.get() == owned; }) - owners.begin();
}

template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& owners, const T* owned)
{
    // The caller must know that the object is in this list; a missing one would give the end,
    // which cannot be moved from or erased.
    const auto place = owners.begin() + FindOwned(owners, owned);
    auto taken = std::move(*place);
    owners.erase(place);
    return taken;
}

/// Nothing can make up for a scale of zero, so it counts as one.
Vec2 ScaleWithin(Vec2 parentScale, Vec2 worldScale)
{
    // A world scale of 6 below a parent scale of 2 needs a local scale of 3; below 0 it stays 6.
    return {worldScale.x / (parentScale.x != 0 ? parentScale.x : 1),
            worldScale.y / (parentScale.y != 0 ? parentScale.y : 1)};
}

} // namespace

SceneObject::SceneObject(SceneObject* parent, std::string name) : name(std::move(name)), parent(parent) {}

SceneObject::~SceneObject()
{
    // Emptied first, so that a component's destructor finds its object whole.
    roles = {};
    std::exchange(children, {}).clear();
    std::exchange(components, {}).clear();
}

const std::string& SceneObject::Name() const
{
    return name;
}

SceneObject& SceneObject::SetName(std::string newName)
{
    name = std::move(newName);
    return *this;
}

SceneObject& SceneObject::AddChild(std::string childName)
{
    SceneObject& child = *children.emplace_back(new SceneObject(this, std::move(childName)));
    // A child born in a branch under destruction shares its state, so RefreshActivity cannot wake
    // it.
    child.dying = dying;
    if (!IsAlive())
        child.EndLife();
    child.RefreshActivity();
    InvalidateLayout();
    return child;
}

bool SceneObject::IsRoot() const
{
    // The top of a destroyed branch has no parent either; the dying flag tells the two apart.
    return !parent && !dying;
}

Ref<SceneObject> SceneObject::Parent() const
{
    return parent && !parent->IsRoot() ? parent : nullptr;
}

SceneObject& SceneObject::SetParent(const Ref<SceneObject>& newParent, KeepWorld keep)
{
    SceneObject& target = newParent.IsNull() ? Stage::Current().Root() : *newParent;
    // The walk starts at the target itself, so an object is refused as its own parent as well as
    // below its descendants.
    for (const SceneObject* above = &target; above; above = above->parent) {
        if (above == this)
            throw std::invalid_argument("'" + name + "' cannot be put below itself");
    }
    if (dying)
        return *this;
    // Nothing may live on in a dying branch, so joining one means being destroyed now.
    if (target.dying) {
        DestroyNow();
        return *this;
    }

    // Detach runs before the push, so a move to the present parent works too and makes this the
    // last child.
    const auto move = [&] {
        target.children.push_back(Detach());
        parent = &target;
    };
    if (keep == KeepWorld::Yes) {
        // World values are read while the old parent still holds. Scale and rotation are then
        // converted for the target: 90 degrees below a target at 30 becomes 60. The position waits
        // until after the move, because SetPosition converts through the current parent.
        const Vec2 position = Position();
        SetLocalScale(ScaleWithin(target.WorldScale(), WorldScale()));
        SetLocalRotation(WorldRotation() - target.WorldRotation());
        move();
        SetPosition(position);
    } else {
        move();
    }
    RefreshActivity();
    return *this;
}

std::unique_ptr<SceneObject> SceneObject::Detach()
{
    InvalidateLayout();
    // The caller must keep the returned pointer, as it is now the sole owner of this object.
    return TakeOut(std::exchange(parent, nullptr)->children, this);
}

int SceneObject::ChildCount() const
{
    return static_cast<int>(children.size());
}

SceneObject& SceneObject::Child(int index) const
{
    // A negative index becomes a huge one, so at() throws for it just as for one past the end.
    return *children.at(static_cast<std::size_t>(index));
}

std::vector<Ref<SceneObject>> SceneObject::Children() const
{
    std::vector<Ref<SceneObject>> copy;
    copy.reserve(children.size());
    for (const auto& child : children)
        copy.emplace_back(*child);
    return copy;
}

Ref<SceneObject> SceneObject::Find(std::string_view wanted) const
{
    for (const auto& child : children) {
        if (child->name == wanted)
            return *child;
        if (auto found = child->Find(wanted))
            return found;
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const
{
    return parent ? static_cast<int>(FindOwned(parent->children, this)) : 0;
}

SceneObject& SceneObject::SetSiblingIndex(int index)
{
    if (!parent)
        return *this;
    // The object is out of the list before the index is clamped. Of three siblings two remain, so
    // an index of 5 becomes 2, which is the end.
    auto& siblings = parent->children;
    auto self = TakeOut(siblings, this);
    siblings.insert(siblings.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
    InvalidateLayout();
    return *this;
}

SceneObject& SceneObject::SendToFront()
{
    return SetSiblingIndex(std::numeric_limits<int>::max());
}

Component& SceneObject::Attach(std::unique_ptr<Component> owned, bool updates)
{
    Component& component = *components.emplace_back(std::move(owned));
    component.life.object = this;
    component.life.updates = updates;
    if (!IsAlive())
        component.EndLife();
    // Owner, life and roles are settled before the hooks run, since a hook may already use the
    // object.
    roles.Assign(component);
    InvalidateLayout();
    component.RunDueHooks();
    return component;
}

std::unique_ptr<Component> SceneObject::Detach(Component& component)
{
    auto taken = TakeOut(components, &component);
    // The roles may still point at the component taken out, so they are built again from the rest.
    RefreshRoles();
    return taken;
}

void SceneObject::RefreshRoles()
{
    roles = {};
    for (const auto& component : components)
        roles.Assign(*component);
    InvalidateLayout();
}

Component* SceneObject::FindComponent(ComponentTest test) const
{
    const auto found = std::ranges::find_if(components, [&](const auto& component) { return test(*component); });
    return found == components.end() ? nullptr : found->get();
}

std::vector<Component*> SceneObject::FindComponentsBelow(ComponentTest test) const
{
    std::vector<Component*> found;
    CollectComponents(test, found);
    return found;
}

void SceneObject::CollectComponents(ComponentTest test, std::vector<Component*>& found) const
{
    for (const auto& component : components) {
        if (test(*component))
            found.push_back(component.get());
    }
    for (const auto& child : children)
        child->CollectComponents(test, found);
}

} // namespace quorvel
