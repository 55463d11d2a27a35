/*
 * Holds the tree's root and the queues through which hooks and destruction pass. RunStarts and
 * RunUpdates work off the components that Schedule put down, and EndFrame destroys what was doomed
 * during the frame. Destroying and freeing are separate steps: hooks run first, while the memory
 * waits in the destroyed lists until FreeDestroyed. ReplaceScene destroys the old scene before it
 * builds the new one under the same root.
 */
#include "engine/scene/Stage.h"

#include "engine/core/Faults.h"
#include "engine/core/PerRun.h"

#include <algorithm>

namespace quorvel {
namespace {

/// Takes the entries one by one, those that `handle` adds included.
template <class T, class Handle>
void Drain(std::vector<Ref<T>>& queue, Handle handle)
{
    // An index and a fresh size each time, because an entry added by `handle` may move the queue's
    // storage. Entries whose target is gone are skipped.
    for (std::size_t next = 0; next < queue.size(); ++next) {
        if (T* entry = queue[next].Get())
            std::invoke(handle, *entry);
    }
    queue.clear();
}

} // namespace

Stage::Stage() : root(MakeRoot()) {}

std::unique_ptr<SceneObject> Stage::MakeRoot()
{
    std::unique_ptr<SceneObject> object(new SceneObject(nullptr, {}));
    // Set by hand, as the root is where the activity of all other objects starts from.
    object->active = true;
    return object;
}

Stage& Stage::Current()
{
    return PerRun<Stage>();
}

void Stage::ReplaceScene(const std::function<void(SceneObject&)>& build)
{
    // Gathered under one object, the old scene goes as a whole: its parts can still reach each other in their hooks.
    const auto tops = root->Children();
    SceneObject& oldScene = root->AddChild();
    for (const auto& top : tops) {
        if (!top->keptAcrossScenes)
            top->SetParent(oldScene);
    }
    oldScene.DestroyNow();

    isBuildingScene = true;
    Faults::Contain([&] { build(*root); });
    // Cleared before the refresh, or SpreadActivity would still refuse to wake anything.
    isBuildingScene = false;
    root->RefreshActivity();
}

void Stage::RunStarts()
{
    Drain(starting, &Component::RunStartHook);
}

void Stage::RunUpdates()
{
    CloseGapsInUpdateList();
    // Whoever joins during the walk waits for the next frame, so that nobody is updated twice.
    for (std::size_t slot = 0, count = updating.size(); slot < count; ++slot) {
        if (Component* component = updating[slot])
            Faults::Contain([&] { component->OnUpdate(); });
    }
}

void Stage::EndFrame()
{
    // Hooks run for a destroyed object may doom further components, so both queues are tried until
    // neither has entries.
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        Drain(doomedComponents, &Component::RemoveNow);
        Drain(doomedObjects, &SceneObject::DestroyNow);
    }
    FreeDestroyed();
}

void Stage::RunPauseHooks(bool paused)
{
    ForEachCreated([&](Component& component) { component.OnAppPause(paused); });
}

void Stage::RunQuitHooks()
{
    ForEachCreated([](Component& component) { component.OnAppQuit(); });
}

void Stage::Clear()
{
    root->MarkDying();
    root->EndLifeBelow();
    for (Component* component : root->FindComponentsBelow())
        component->StopAllRoutines();
    // A new root stands before the old one is freed, so destructors that ask for the root find
    // one.
    destroyedObjects.push_back(std::exchange(root, MakeRoot()));
    FreeDestroyed();
    updating.clear();
}

void Stage::Schedule(Component& component)
{
    // An update slot is given only after the start; until then the component goes to the start
    // queue.
    if (!component.life.started) {
        starting.emplace_back(component);
    } else if (component.life.updates) {
        component.life.updateSlot = updating.size();
        updating.push_back(&component);
    }
}

void Stage::Unschedule(Component& component)
{
    // The entry is blanked, not erased, so the other slots stay right and a walk in progress is
    // not disturbed. A second call finds no slot and does nothing.
    if (const auto slot = std::exchange(component.life.updateSlot, std::nullopt))
        updating[*slot] = nullptr;
}

void Stage::CloseGapsInUpdateList()
{
    if (std::erase(updating, nullptr) == 0)
        return;
    // Closing gaps shifts later entries: in A, null, B the component B moves from slot 2 to 1.
    for (std::size_t slot = 0; slot < updating.size(); ++slot)
        updating[slot]->life.updateSlot = slot;
}

void Stage::FreeDestroyed()
{
    // A destructor may destroy more. Lone components go first, while their objects are still there.
    while (!destroyedComponents.empty() || !destroyedObjects.empty()) {
        // The list is moved out before it is cleared, so a destructor adds to a fresh list and the
        // loop comes round for it.
        std::exchange(destroyedComponents, {}).clear();
        std::exchange(destroyedObjects, {}).clear();
    }
}

void Stage::ForEachCreated(const std::function<void(Component&)>& hook)
{
    auto created = root->FindComponentsBelow([](const Component& component) { return component.life.serial != 0; });
    std::ranges::sort(created, {}, [](const Component* component) { return component->life.serial; });
    for (Component* component : created) {
        // An earlier hook may have destroyed this one; its memory is still there to ask.
        if (component->IsAlive())
            Faults::Contain([&] { hook(*component); });
    }
}

} // namespace quorvel
