#pragma once

#include "utils/scene/Template.h"

#include <vector>

namespace quorvel {

/// Copies of one template, searched in order for a hidden one. A copy goes back to the pool by being hidden.
///
/// The Create functions give null when there is no template or the pool is full. With a null parent, the copy stays
/// where it is.
class PoolObject {
public:
    /// Makes one hidden copy at once, and `initFirstTimeLoad` more.
    explicit PoolObject(Template templateObject = {}, int initFirstTimeLoad = 0, int maxObjects = -1);

    Template TemplateObject;
    std::vector<Ref<SceneObject>> ListObject;
    /// No limit at 0 and below.
    int MaxObject;

    /// Adds that many hidden copies at the top of the scene.
    void InitObjectsWhenLoad(int number);

    Ref<SceneObject> CreateObject(Vec2 position, Vec2 localScale, const Ref<SceneObject>& objectParent);
    Ref<SceneObject> CreateLocalObject(Vec2 localPosition, Vec2 localScale, const Ref<SceneObject>& objectParent);
    /// Here a copy is free while its first child is hidden.
    Ref<SceneObject> CreateChildDisplayObject(Vec2 position, Vec2 localScale, const Ref<SceneObject>& objectParent);

    /// Hides every copy.
    void ResetPool();

private:
    using FreeTest = bool (*)(const SceneObject&);

    Ref<SceneObject> Take(FreeTest isFree, const Ref<SceneObject>& parent);
    SceneObject& AddCopy();
};

} // namespace quorvel
