#pragma once

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRoles.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

/// Points of a rectangle as fractions, for anchors and pivots.
namespace Anchor {
inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
} // namespace Anchor

enum class KeepWorld { No, Yes };

/// A node of the scene tree: a place, a rectangle and some components. The scene owns it; keep it as a Ref.
///
/// Every object has a rectangle, in the world as on a canvas. It starts with anchors and pivot in the centre and no
/// size. Two rules lay it out, and their results can be read at once:
///  - On an axis where the anchors coincide, a size of 0 stands for the preferred size of its label or LinearLayout.
///  - Inside a LinearLayout the layout gives it its slot, and the anchored position is an offset from there.
class SceneObject final : public Lifetime {
public:
    ~SceneObject() override;

    const std::string& Name() const;
    SceneObject& SetName(std::string name);

    // The tree

    /// A new, empty, active last child.
    SceneObject& AddChild(std::string name = {});
    /// The same with one component on it, which is returned.
    template <class T, class... Args>
    T& AddChild(std::string name, Args&&... args)
    {
        return AddChild(std::move(name)).template Add<T>(std::forward<Args>(args)...);
    }

    /// Makes a child from a template, which is any function that builds onto an object and returns what its caller
    /// needs. The child is held back while it is built, so that no hook runs before every field is wired; it stays
    /// hidden if the template deactivates it.
    template <std::invocable<SceneObject&> Build>
    decltype(auto) Instantiate(std::string name, Build&& build)
    {
        const Building building(*this, std::move(name));
        return std::forward<Build>(build)(building.child);
    }

    /// Null for an object at the top of the scene.
    Ref<SceneObject> Parent() const;
    /// Becomes the last child. A null parent is the top of the scene.
    SceneObject& SetParent(const Ref<SceneObject>& parent, KeepWorld keep = KeepWorld::No);
    int ChildCount() const;
    SceneObject& Child(int index) const;
    /// A copy, so the tree may change during the walk.
    std::vector<Ref<SceneObject>> Children() const;
    /// The first descendant of that name, depth first.
    Ref<SceneObject> Find(std::string_view name) const;
    int SiblingIndex() const;
    /// Later siblings are drawn over earlier ones. The index is clamped.
    SceneObject& SetSiblingIndex(int index);
    SceneObject& SendToFront();

    // Life

    bool IsActiveSelf() const;
    /// Active together with all its parents.
    bool IsActive() const;
    SceneObject& SetActive(bool active);
    /// At the end of the frame, with its children.
    void Destroy();
    void DestroyNow();
    /// Lets the topmost object above this one survive scene loads.
    void KeepAcrossScenes();

    // Components

    /// On an active object, the component's OnCreated and OnEnabled run inside this call.
    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args)
    {
        return static_cast<T&>(
            Attach(std::make_unique<T>(std::forward<Args>(args)...), Component::OverridesUpdate<T>()));
    }
    template <class T>
    Ref<T> Get() const
    {
        return static_cast<T*>(FindComponent(Is<T>));
    }
    template <class T>
    T& GetOrAdd()
    {
        const Ref<T> found = Get<T>();
        return found ? *found : Add<T>();
    }
    /// On this object, in the order they were added.
    template <class T>
    std::vector<Ref<T>> GetAll() const
    {
        std::vector<Ref<T>> found;
        for (const auto& component : components) {
            if (Is<T>(*component))
                found.emplace_back(static_cast<T*>(component.get()));
        }
        return found;
    }
    /// On this object or else its nearest parent that has one.
    template <class T>
    Ref<T> GetInParents() const
    {
        const Ref<T> found = Get<T>();
        return found || !Parent() ? found : Parent()->template GetInParents<T>();
    }
    /// On this object and all below it, hidden ones too, in tree order.
    template <class T>
    std::vector<Ref<T>> GetAllInChildren() const
    {
        std::vector<Ref<T>> found;
        for (Component* component : FindComponentsBelow(Is<T>))
            found.emplace_back(static_cast<T*>(component));
        return found;
    }

    // Place. The position is that of the pivot; rotations are degrees, counter-clockwise.

    Vec2 LocalPosition() const;
    SceneObject& SetLocalPosition(Vec2 position);
    /// In the world, for objects on a canvas too.
    Vec2 Position() const;
    SceneObject& SetPosition(Vec2 position);
    Vec2 LocalScale() const;
    SceneObject& SetLocalScale(Vec2 scale);
    SceneObject& SetLocalScale(float scale) { return SetLocalScale({scale, scale}); }
    Vec2 WorldScale() const;
    float LocalRotation() const;
    SceneObject& SetLocalRotation(float degrees);
    float WorldRotation() const;
    Affine LocalToWorld() const;

    // Rectangle

    Vec2 AnchorMin() const;
    Vec2 AnchorMax() const;
    SceneObject& SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const;
    SceneObject& SetPivot(Vec2 pivot);
    /// Of the pivot, from the point between the anchors.
    Vec2 AnchoredPosition() const;
    SceneObject& SetAnchoredPosition(Vec2 position);
    /// What is added to the span between the anchors: the size itself where they coincide.
    Vec2 SizeDelta() const;
    SceneObject& SetSizeDelta(Vec2 size);
    /// The distances of the four edges from their anchors, inwards.
    Insets Offsets() const;
    SceneObject& SetOffsets(Insets offsets);

    /// Pins the centre at `offset` from one point of the parent: `Place(Anchor::TopLeft, {110, -110})`.
    SceneObject& Place(Vec2 anchor, Vec2 offset = {});
    /// Covers the parent, less a margin.
    SceneObject& Fill(Insets margin = {});

    /// As laid out, unscaled.
    Vec2 Size() const;
    /// Around the pivot.
    Rect LocalRect() const;
    Rect WorldRect() const;
    /// The size delta where the anchors coincide. 0 means that it has no size of its own on that axis.
    Vec2 OwnSize() const;
    /// The size that it asks a layout for: its own, or else the preferred one.
    float WantedWidth() const;
    float WantedHeight(float width) const;

    // For walks over the whole tree

    const ComponentRoles& Roles() const { return roles; }
    /// LocalToWorld, for a caller that already has the parent's.
    Affine LocalToWorld(const Affine& parentToWorld) const;

private:
    friend class Component;
    friend class Stage;

    /// Holds a new child back for as long as it exists.
    struct Building {
        Building(SceneObject& parent, std::string name);
        ~Building();
        SceneObject& child;
        int exceptionsInFlight = std::uncaught_exceptions();
    };

    /// A result of layout, good for one layout revision.
    template <class T>
    struct Cached {
        std::uint64_t revision = 0;
        T value{};
    };

    /// What the parent's rectangle or layout gives it.
    struct Frame {
        Vec2 size;
        /// The local position at an anchored position of zero.
        Vec2 origin;
    };

    using ComponentTest = bool (*)(const Component&);

    template <class T>
    static bool Is(const Component& component)
    {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    SceneObject(SceneObject* parent, std::string name);

    bool IsRoot() const;
    std::unique_ptr<SceneObject> Detach();

    void RefreshActivity();
    void SpreadActivity(std::vector<Component*>& affected);
    void MarkDying();
    void EndLifeBelow();

    Component& Attach(std::unique_ptr<Component> component, bool updates);
    std::unique_ptr<Component> Detach(Component& component);
    void RefreshRoles();
    Component* FindComponent(ComponentTest test) const;
    std::vector<Component*> FindComponentsBelow(ComponentTest test = Is<Component>) const;
    void CollectComponents(ComponentTest test, std::vector<Component*>& found) const;

    const Frame& LaidOut() const;
    Frame FrameByAnchors() const;
    void LayOutChildren() const;

    std::string name;
    /// Null for the root, and for the top of a destroyed branch.
    SceneObject* parent;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    ComponentRoles roles;

    bool activeSelf = true;
    bool active = false;
    bool heldBack = false;
    bool keptAcrossScenes = false;
    /// Its destruction has begun, and so has that of everything below it.
    bool dying = false;

    Vec2 anchorMin = Anchor::Center;
    Vec2 anchorMax = Anchor::Center;
    Vec2 pivot = Anchor::Center;
    Vec2 anchoredPosition;
    Vec2 sizeDelta;
    Vec2 scale{1, 1};
    float rotation = 0;

    mutable Cached<Frame> frame;
    mutable Cached<float> preferredWidth;
    /// The height in y, for the width in x.
    mutable Cached<Vec2> preferredHeight;
};

} // namespace quorvel
