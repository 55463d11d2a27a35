/*
 * Implements piping: a piece and a modifier become a new piece, which can be piped again. Nothing
 * happens until Build, which makes the object and then applies the modifiers from left to right,
 * so a later one can override an earlier one.
 */
#include "ui/kit/Piece.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Layout.h"

namespace quorvel::kit {

namespace {

struct Modified {
    Piece piece;
    Modifier modifier;

    SceneObject& Build(SceneObject& parent) const
    {
        SceneObject& object = piece.Build(parent);
        modifier.apply(object);
        return object;
    }
};

// Without this a row or column would place the object itself and undo At or Fill.
SceneObject& OutOfLayout(SceneObject& object)
{
    object.Add<LayoutItem>(LayoutItem::Options{.ignored = true});
    return object;
}

} // namespace

SceneObject& Custom::Build(SceneObject& parent) const
{
    return parent.Instantiate(name, [this](SceneObject& object) -> SceneObject& {
        build(object);
        return object;
    });
}

Piece operator|(Piece piece, Modifier modifier)
{
    return Modified{std::move(piece), std::move(modifier)};
}

Modifier At(Vec2 anchor, Vec2 offset)
{
    return {[=](SceneObject& object) { OutOfLayout(object).Place(anchor, offset); }};
}

Modifier Fill(Insets margin)
{
    return {[=](SceneObject& object) { OutOfLayout(object).Fill(margin); }};
}

Modifier Size(Vec2 size)
{
    return {[=](SceneObject& object) { object.SetSizeDelta(size); }};
}

Modifier Width(float width)
{
    // Reads the other side when applied: Width(300) turns {0, 72} into {300, 72}. Width and Height
    // can thus be piped in either order, while Size replaces both.
    return {[=](SceneObject& object) { object.SetSizeDelta({width, object.SizeDelta().y}); }};
}

Modifier Height(float height)
{
    return {[=](SceneObject& object) { object.SetSizeDelta({object.SizeDelta().x, height}); }};
}

Modifier Grow(float share)
{
    return {[=](SceneObject& object) { object.Add<LayoutItem>(LayoutItem::Options{.grow = share}); }};
}

Modifier Hidden()
{
    return ShownIf(false);
}

Modifier ShownIf(bool isShown)
{
    // The piece is built in full before it is hidden, so its handles are set either way.
    return {[=](SceneObject& object) { object.SetActive(isShown); }};
}

Modifier Named(std::string name)
{
    return {[name = std::move(name)](SceneObject& object) { object.SetName(name); }};
}

Modifier Into(Ref<SceneObject>* field)
{
    // Written during Build, so the field must live until then.
    return {[=](SceneObject& object) { *field = object; }};
}

Modifier Order(int order)
{
    // Reuses a canvas that the piece already has.
    return {[=](SceneObject& object) { object.GetOrAdd<Canvas>().SortingOrder = order; }};
}

} // namespace quorvel::kit
