/*
 * Moves objects between active, inactive and destroyed, running hooks after a whole branch has its
 * new state. RefreshActivity first switches the flags from this object downwards, then runs the
 * due hooks of the components it gathered. Destruction goes through the stage: Destroy queues the
 * object, DestroyNow runs the hooks and hands the branch over, and the stage frees it later.
 */
#include "engine/canvas/Layout.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Stage.h"

#include <stdexcept>

namespace quorvel {

SceneObject::Building::Building(SceneObject& parent, std::string name) : child(parent.AddChild(std::move(name)))
{
    // The child has no components yet, so no hook runs when it is switched off again.
    child.heldBack = true;
    child.RefreshActivity();
}

SceneObject::Building::~Building()
{
    // A template that threw has left fields unwired, so its object never comes to life.
    if (std::uncaught_exceptions() > exceptionsInFlight) {
        Stage::Current().doomedObjects.emplace_back(child);
        return;
    }
    child.heldBack = false;
    child.RefreshActivity();
}

bool SceneObject::IsActiveSelf() const
{
    return activeSelf;
}

bool SceneObject::IsActive() const
{
    return active;
}

SceneObject& SceneObject::SetActive(bool wanted)
{
    if (std::exchange(activeSelf, wanted) != wanted) {
        InvalidateLayout();
        RefreshActivity();
    }
    return *this;
}

void SceneObject::RefreshActivity()
{
    // The whole branch is switched before the first hook, so no hook sees it half done.
    std::vector<Component*> affected;
    SpreadActivity(affected);
    for (Component* component : affected)
        component->RunDueHooks();
}

void SceneObject::SpreadActivity(std::vector<Component*>& affected)
{
    const bool wasActive = active;
    // While a scene is built an object may fall asleep but not wake; Stage::ReplaceScene wakes the
    // tree afterwards.
    const bool mayWake = wasActive || !Stage::Current().isBuildingScene;
    active = activeSelf && !heldBack && !dying && mayWake && (!parent || parent->active);
    // Below an object that was and stays inactive nothing is active, so the walk can stop.
    if (!active && !wasActive)
        return;
    if (active != wasActive) {
        for (const auto& component : components)
            affected.push_back(component.get());
    }
    for (const auto& child : children)
        child->SpreadActivity(affected);
}

void SceneObject::Destroy()
{
    if (IsRoot())
        throw std::logic_error("The root cannot be destroyed");
    Stage::Current().doomedObjects.emplace_back(this);
}

void SceneObject::DestroyNow()
{
    if (IsRoot())
        throw std::logic_error("The root cannot be destroyed");
    if (dying)
        return;

    MarkDying();
    const auto doomed = FindComponentsBelow();
    // Two passes over one list: the due hooks of the whole branch come before the first destroyed
    // hook.
    for (Component* component : doomed)
        component->RunDueHooks();
    for (Component* component : doomed)
        component->RunDestroyedHook();
    EndLifeBelow();
    Stage::Current().destroyedObjects.push_back(Detach());
}

void SceneObject::MarkDying()
{
    dying = true;
    active = false;
    for (const auto& child : children)
        child->MarkDying();
}

void SceneObject::EndLifeBelow()
{
    EndLife();
    for (const auto& component : components)
        component->EndLife();
    for (const auto& child : children)
        child->EndLifeBelow();
}

void SceneObject::KeepAcrossScenes()
{
    // ReplaceScene reads the flag on top objects only, so it has to climb there.
    if (parent && !parent->IsRoot())
        parent->KeepAcrossScenes();
    else
        keptAcrossScenes = true;
}

} // namespace quorvel
