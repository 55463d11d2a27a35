/*
 * Turns the scene tree into a flat list of graphics in drawing order. Collect walks down from the
 * root, and Inherit works out at each object what it passes on to its graphics and children.
 * PlaceGraphics then sorts the result by order, while PlacingSettings folds the plain settings
 * that were read into one number, so that a change in them can be noticed without another walk.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/PerRun.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace quorvel {
namespace {

/// What an object hands down to its graphics and its children.
struct Inherited {
    Affine toWorld;
    Rect clip;
    float alpha = 1;
    int order = 0;
    bool canvasTakesPointer = false;
    bool groupsTakePointer = true;
};

/// Kept between frames for its memory.
struct SortBuffers {
    std::vector<PlacedGraphic> inTreeOrder;
    /// Drawing order and tree order.
    std::vector<std::pair<int, std::size_t>> keys;
};

// Takes the parent's state by value, so what one child changes never reaches its siblings.
Inherited Inherit(const SceneObject& object, Inherited state)
{
    const ComponentRoles& roles = object.Roles();
    state.toWorld = object.LocalToWorld(state.toWorld);
    if (const Canvas* canvas = roles.OwnCanvas) {
        // The nearest canvas alone decides this, whereas one group above that lets the pointer
        // through is enough to decide for all below it.
        state.canvasTakesPointer = canvas->HitTest;
        if (canvas->SortingOrder) {
            state.order = *canvas->SortingOrder;
            // Drops the clipping from above. The object's own Clip, handled last, still narrows
            // the view again.
            state.clip = Camera::View();
        }
    }
    if (roles.Group) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        state.alpha *= Clamp01(roles.Group->Alpha);
        state.groupsTakePointer &= roles.Group->BlocksPointer;
    }
    // Needs toWorld with this object's own transform already in it, since the clip is kept in
    // world coordinates.
    if (roles.Clips)
        state.clip = state.clip.Intersection(state.toWorld.Apply(object.LocalRect()));
    return state;
}

void Collect(const SceneObject& object, const Inherited& fromParent, std::vector<PlacedGraphic>& placed,
             std::vector<const SceneObject*>* withSettings)
{
    const ComponentRoles& roles = object.Roles();
    // Leaves out the whole subtree, so a disabled canvas hides its children too and is not listed
    // in withSettings.
    if (!object.IsActive() || (roles.OwnCanvas && !roles.OwnCanvas->IsEnabled()))
        return;
    if (withSettings && (roles.OwnCanvas || roles.Group))
        withSettings->push_back(&object);

    const Inherited state = Inherit(object, fromParent);
    // An object's own graphics come before its children's, so at equal order the children are
    // drawn over them.
    for (Graphic* graphic : roles.Graphics) {
        placed.push_back({.graphic = graphic,
                          .toWorld = state.toWorld,
                          .rect = object.LocalRect(),
                          .clip = state.clip,
                          .alpha = state.alpha,
                          .order = graphic->SortingOrder.value_or(state.order),
                          .hittable = graphic->BlocksPointer && state.canvasTakesPointer && state.groupsTakePointer});
    }
    for (int index = 0, count = object.ChildCount(); index < count; ++index)
        Collect(object.Child(index), state, placed, withSettings);
}

} // namespace

void PlaceGraphics(std::vector<PlacedGraphic>& placed, std::vector<const SceneObject*>* withSettings)
{
    auto& [inTreeOrder, keys] = PerRun<SortBuffers>();
    inTreeOrder.clear();
    if (withSettings)
        withSettings->clear();
    Collect(Scene::Root(), {.clip = Camera::View()}, inTreeOrder, withSettings);

    // std::stable_sort would allocate in every frame.
    keys.clear();
    for (const PlacedGraphic& graphic : inTreeOrder)
        keys.emplace_back(graphic.order, keys.size());
    // The index makes each key unique and settles ties by tree order. Orders 0, -1, 0 become (-1,
    // 1), (0, 0), (0, 2).
    std::ranges::sort(keys);

    placed.clear();
    for (const auto& [order, index] : keys)
        placed.push_back(inTreeOrder[index]);
}

std::uint64_t PlacingSettings(std::span<const SceneObject* const> withSettings, std::span<const PlacedGraphic> placed)
{
    LookPrint settings;
    for (const SceneObject* object : withSettings) {
        const ComponentRoles& roles = object->Roles();
        if (const Canvas* canvas = roles.OwnCanvas)
            settings.Add(canvas->HitTest, canvas->SortingOrder.has_value(), canvas->SortingOrder.value_or(0));
        if (const CanvasGroup* group = roles.Group)
            settings.Add(group->Alpha, group->BlocksPointer);
    }
    for (const PlacedGraphic& each : placed) {
        const Graphic& graphic = *each.graphic;
        settings.Add(graphic.BlocksPointer, graphic.SortingOrder.has_value(), graphic.SortingOrder.value_or(0));
    }
    return settings.Value;
}

} // namespace quorvel
