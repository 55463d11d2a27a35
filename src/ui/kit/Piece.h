#pragma once

#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>

namespace quorvel::kit {

/// A description of something on a canvas. Any struct with `SceneObject& Build(SceneObject& parent) const` is one.
class Piece {
public:
    template <class Description>
        requires requires(const Description& description, SceneObject& parent) { description.Build(parent); }
    Piece(Description description)
        : build([description = std::move(description)](SceneObject& parent) -> SceneObject& {
              return description.Build(parent);
          })
    {}

    /// Adds it to `parent` as the last child, which is returned.
    SceneObject& Build(SceneObject& parent) const { return build(parent); }

private:
    std::function<SceneObject&(SceneObject&)> build;
};

/// A piece that the kit lacks: any template, built onto a new child.
struct Custom {
    std::string name;
    std::function<void(SceneObject&)> build;

    SceneObject& Build(SceneObject& parent) const;
};

/// Where a piece leaves a handle for its view: `.into = &Message`. It takes a Ref to the component, to a base of it,
/// or to its scene object.
template <class T>
class Out {
public:
    Out() = default;
    template <class Base>
        requires std::derived_from<T, Base>
    Out(Ref<Base>* field) : store([field](T& made) { *field = made; })
    {}
    Out(Ref<SceneObject>* field) : store([field](T& made) { *field = made.Object(); }) {}

    explicit operator bool() const { return bool(store); }

    /// Returns the component's object.
    SceneObject& operator()(T& made) const
    {
        if (store)
            store(made);
        return made.Object();
    }

private:
    std::function<void(T&)> store;
};

/// A change to a built piece, piped onto it: `kit::Button{...} | kit::At(Anchor::Bottom, {0, 420}) | kit::Hidden()`.
struct Modifier {
    std::function<void(SceneObject&)> apply;
};

Piece operator|(Piece piece, Modifier modifier);

/// Pins its centre to a point of the parent, outside any row or column.
Modifier At(Vec2 anchor, Vec2 offset = {});
/// Covers the parent, outside any row or column.
Modifier Fill(Insets margin = {});
Modifier Size(Vec2 size);
Modifier Width(float width);
Modifier Height(float height);
/// Takes the room that is left in its row or column.
Modifier Grow(float share = 1);
Modifier Hidden();
Modifier ShownIf(bool isShown);
Modifier Named(std::string name);
Modifier Into(Ref<SceneObject>* field);
/// Its own place in the drawing order.
Modifier Order(int order);

/// Adds a component.
template <class T>
Modifier With(Out<T> into = {})
{
    return {[into](SceneObject& object) { into(object.Add<T>()); }};
}

/// Builds a frame (a Dialog or a Screen) onto `root`, and the pieces inside the frame.
template <class Frame, class... Pieces>
void Compose(SceneObject& root, const Frame& frame, const Pieces&... pieces)
{
    [[maybe_unused]] SceneObject& inside = frame.BuildAround(root);
    (pieces.Build(inside), ...);
}

} // namespace quorvel::kit
