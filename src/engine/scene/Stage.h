#pragma once

#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quorvel {

/// Owns the tree, and knows which hooks each frame has to run. It is the engine's own: the game goes through Scene.
///
/// Nothing is freed before EndFrame, so the engine may hold plain pointers to objects and components across a hook.
class Stage {
public:
    Stage();
    static Stage& Current();

    SceneObject& Root() const { return *root; }

    /// Destroys what is not kept across scenes and builds anew. Nothing becomes active until `build` has returned.
    void ReplaceScene(const std::function<void(SceneObject& root)>& build);

    void RunStarts();
    void RunUpdates();
    /// Destroys what asked for it, and frees all that was destroyed.
    void EndFrame();
    void RunPauseHooks(bool paused);
    void RunQuitHooks();

    /// Ends and frees every object, without a hook.
    void Clear();

private:
    friend class Component;
    friend class SceneObject;

    static std::unique_ptr<SceneObject> MakeRoot();

    void Schedule(Component& component);
    void Unschedule(Component& component);
    void CloseGapsInUpdateList();
    void FreeDestroyed();
    void ForEachCreated(const std::function<void(Component&)>& hook);

    std::unique_ptr<SceneObject> root;
    bool isBuildingScene = false;
    std::uint64_t createdCount = 0;

    std::vector<Ref<Component>> starting;
    /// A component that leaves during the walk leaves a null behind.
    std::vector<Component*> updating;

    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::vector<std::unique_ptr<SceneObject>> destroyedObjects;
    std::vector<std::unique_ptr<Component>> destroyedComponents;
};

} // namespace quorvel
