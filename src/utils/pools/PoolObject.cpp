/*
 * Serves copies of a template from one list, where a copy's own visibility, or that of its first
 * child, marks it as free. Each Create function lets Take find or make a copy and set its parent,
 * and then Show places, scales and reveals it. No call is needed to return a copy beyond hiding
 * it.
 */
#include "utils/pools/PoolObject.h"

#include "engine/scene/Scene.h"

namespace quorvel {
namespace {

bool IsHidden(const SceneObject& copy)
{
    return !copy.IsActiveSelf();
}

bool HasHiddenFirstChild(const SceneObject& copy)
{
    // A copy without children is never free by this test.
    return copy.ChildCount() > 0 && IsHidden(copy.Child(0));
}

Ref<SceneObject> Show(Ref<SceneObject> copy, SceneObject& (SceneObject::*place)(Vec2), Vec2 position, Vec2 scale)
{
    // The parent is set by now, so a local position is relative to the new one. Activation comes
    // last, when the copy is already in place.
    if (copy)
        ((*copy).*place)(position).SetLocalScale(scale).SetActive(true);
    return copy;
}

} // namespace

PoolObject::PoolObject(Template templateObject, int initFirstTimeLoad, int maxObjects)
    : TemplateObject(std::move(templateObject)), MaxObject(maxObjects)
{
    // A negative count is taken as 0.
    InitObjectsWhenLoad(1 + std::max(0, initFirstTimeLoad));
}

void PoolObject::InitObjectsWhenLoad(int number)
{
    for (int made = 0; TemplateObject && made < number; ++made)
        AddCopy();
}

Ref<SceneObject> PoolObject::CreateObject(Vec2 position, Vec2 localScale, const Ref<SceneObject>& objectParent)
{
    return Show(Take(IsHidden, objectParent), &SceneObject::SetPosition, position, localScale);
}

Ref<SceneObject> PoolObject::CreateLocalObject(Vec2 localPosition, Vec2 localScale,
                                               const Ref<SceneObject>& objectParent)
{
    return Show(Take(IsHidden, objectParent), &SceneObject::SetLocalPosition, localPosition, localScale);
}

Ref<SceneObject> PoolObject::CreateChildDisplayObject(Vec2 position, Vec2 localScale,
                                                      const Ref<SceneObject>& objectParent)
{
    // Show activates the copy but not its first child. Until the caller shows that child, the copy
    // still counts as free and may be handed out again.
    return Show(Take(HasHiddenFirstChild, objectParent), &SceneObject::SetPosition, position, localScale);
}

void PoolObject::ResetPool()
{
    // A copy of the list: an object that is being hidden may ask the pool for another.
    for (const Ref<SceneObject>& copy : std::vector(ListObject)) {
        if (copy)
            copy->SetActive(false);
    }
}

Ref<SceneObject> PoolObject::Take(FreeTest isFree, const Ref<SceneObject>& parent)
{
    // Null entries go first, because the free tests dereference each entry and the limit counts
    // them all.
    std::erase_if(ListObject, [](const auto& copy) { return !copy; });
    const auto free = std::ranges::find_if(ListObject, [&](const auto& copy) { return isFree(*copy); });
    // The limit stops only new copies: with a limit of 3 and three copies, a hidden one is still
    // reused, and null comes back when all are in use.
    const bool isFull = free == ListObject.end() && MaxObject > 0 && std::ssize(ListObject) >= MaxObject;
    if (!TemplateObject || isFull)
        return nullptr;
    SceneObject& copy = free != ListObject.end() ? **free : AddCopy();
    return parent ? copy.SetParent(parent) : copy;
}

SceneObject& PoolObject::AddCopy()
{
    return *ListObject.emplace_back(InstantiateHidden(Scene::Root(), "Pooled", TemplateObject));
}

} // namespace quorvel
