/*
 * Turns group descriptions into scene objects: the background and layout go onto the group's own
 * object, and the pieces become its children in the order given. The layout modifiers run after
 * that and adjust the finished layout in place.
 */
#include "ui/kit/Groups.h"

#include "ui/kit/Buttons.h"
#include "ui/kit/Surfaces.h"

namespace quorvel::kit {

namespace {

template <class Value>
Modifier SetOption(Value LayoutOptions::*option, Value value)
{
    // Reads all the options and writes them back with one changed, so Column() | Spacing(48) keeps
    // its stretching and its padding. It needs a LinearLayout, which a Stack does not have.
    return {[=](SceneObject& object) {
        const auto layout = object.Get<LinearLayout>();
        LayoutOptions options = layout->Options();
        options.*option = value;
        layout->SetOptions(options);
    }};
}

} // namespace

SceneObject& Group::Build(SceneObject& parent) const
{
    SceneObject& group = parent.AddChild(name);
    if (fill)
        group.Add<Image>(theme::RoundedBox(4 * Step), *fill);
    if (layout)
        group.Add<LinearLayout>(*layout);
    // Columns are left out, as their buttons need not match in type size.
    if (layout && layout->axis == Axis::Horizontal)
        group.Add<OneTypeSize>();
    for (const Piece& piece : pieces)
        piece.Build(group);
    return group;
}

Modifier Spacing(float spacing)
{
    return SetOption(&LayoutOptions::spacing, spacing);
}

Modifier Padding(Insets padding)
{
    return SetOption(&LayoutOptions::padding, padding);
}

Modifier Along(Align align)
{
    return SetOption(&LayoutOptions::along, align);
}

Modifier Across(Align align)
{
    return SetOption(&LayoutOptions::across, align);
}

SceneObject& Gap::Build(SceneObject& parent) const
{
    // Square, so that it takes the same room in a row as in a column.
    return parent.AddChild("Gap").SetSizeDelta({size, size});
}

SceneObject& Scroll::Build(SceneObject& parent) const
{
    auto& view = parent.AddChild<ScrollView>("Scroll");
    view.Content().Add<LinearLayout>(
        LayoutOptions{.spacing = 2 * Step, .along = Align::Start, .across = Align::Stretch});
    // Rows go into the content, which moves, and not into the view around it.
    for (const Piece& piece : pieces)
        piece.Build(view.Content());
    return into(view).SetSizeDelta({0, height});
}

} // namespace quorvel::kit
