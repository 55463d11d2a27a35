/*
 * Takes a component through its hooks by comparing flags: a change sets a flag, and RunDueHooks
 * works out which hooks that makes due. Each flag is updated before its hook is called, so a hook
 * that hides, disables or re-enables its own component can enter RunDueHooks again without running
 * the same step twice.
 */
#include "engine/scene/Component.h"

#include "engine/core/Faults.h"
#include "engine/scene/Stage.h"

#include <stdexcept>

namespace quorvel {

SceneObject& Component::Object() const
{
    if (!life.object)
        throw std::logic_error("A " + ShortTypeName(typeid(*this)) + " has no object yet");
    return *life.object;
}

bool Component::IsEnabled() const
{
    return life.enabled;
}

void Component::SetEnabled(bool enabled)
{
    // Without an object only the flag is kept, and the hooks wait until there is one.
    if (std::exchange(life.enabled, enabled) == enabled || !life.object)
        return;
    life.object->RefreshRoles();
    RunDueHooks();
}

bool Component::IsActiveAndEnabled() const
{
    return life.enabled && !life.removed && life.object && life.object->IsActive();
}

void Component::DestroyComponent()
{
    // Only puts it on the stage's list, so a hook may call this while its component is still
    // running.
    Stage::Current().doomedComponents.emplace_back(this);
}

void Component::RunDueHooks()
{
    if (!IsAlive())
        return;
    Stage& stage = Stage::Current();
    if (life.serial == 0 && !life.removed && life.object->IsActive()) {
        life.serial = ++stage.createdCount;
        Faults::Contain([&] { OnCreated(); });
    }

    // Read after OnCreated, which may have changed the answer.
    const bool shouldRun = IsActiveAndEnabled();
    if (std::exchange(life.running, shouldRun) == shouldRun) {
        // OnCreated may have started a routine and then hidden the object.
        if (!shouldRun)
            StopAllRoutines();
    } else if (shouldRun) {
        stage.Schedule(*this);
        Faults::Contain([&] { OnEnabled(); });
    } else {
        stage.Unschedule(*this);
        StopAllRoutines();
        Faults::Contain([&] { OnDisabled(); });
    }
}

void Component::RunStartHook()
{
    if (!life.running || std::exchange(life.started, true))
        return;
    Stage::Current().Schedule(*this);
    Faults::Contain([&] { OnStart(); });
}

void Component::RunDestroyedHook()
{
    if (life.serial != 0 && !std::exchange(life.finished, true))
        Faults::Contain([&] { OnDestroyed(); });
}

void Component::RemoveNow()
{
    // Set first, so that RunDueHooks finds the component inactive: it runs OnDisabled if that is
    // due, and no longer OnCreated.
    life.removed = true;
    RunDueHooks();
    RunDestroyedHook();
    EndLife();
    Stage::Current().destroyedComponents.push_back(life.object->Detach(*this));
}

} // namespace quorvel
