/*
 * Builds the kit's image layers by adding child objects to the given parent, handing their images
 * out through `into` and `Raised`'s `face` and `edge`. Spinner reuses Picture, and Raised stacks
 * two Surfaces. Backdrop and Veil both go through AddCover, whose CoverScreen component refits
 * them to the camera on every update.
 */
#include "ui/kit/Surfaces.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Layout.h"
#include "theme/Sprites.h"
#include "ui/widgets/motion/Rotations.h"

namespace quorvel::kit {

namespace {

/// Keeps its object over the camera's view. Anchors cannot: the layers reach below the screen while there is no banner.
class CoverScreen : public Component {
    // Fits the cover as soon as it is enabled, without waiting for the next update.
    void OnEnabled() override { OnUpdate(); }

    void OnUpdate() override
    {
        // The camera's view is in world space, while size and position are set in the parent's, so
        // a parent scaled by 2 needs a cover half as large.
        const Rect view = Object().Parent()->LocalToWorld().Inverse().Apply(Camera::View());
        // Rounding noise must not count as a change, or the screen would never come to rest.
        if (Distance(Object().SizeDelta(), view.Size()) > 0.01f ||
            Distance(Object().LocalPosition(), view.Center()) > 0.01f)
            Object().SetSizeDelta(view.Size()).SetLocalPosition(view.Center());
    }
};

Image& AddCover(SceneObject& parent, std::string name, Sprite sprite, Color tint, ImageType type)
{
    auto& image = parent.AddChild<Image>(std::move(name), std::move(sprite), tint, type);
    image.BlocksPointer = true;
    // Keeps a parent's row or column from placing the cover, which would compete with CoverScreen.
    image.Object().Add<LayoutItem>(LayoutItem::Options{.ignored = true});
    image.Object().Add<CoverScreen>();
    return image;
}

} // namespace

SceneObject& Picture::Build(SceneObject& parent) const
{
    return into(parent.AddChild<Image>("Picture", sprite, tint, ImageType::Contain)).SetSizeDelta(size);
}

SceneObject& Spinner::Build(SceneObject& parent) const
{
    SceneObject& spinner = Picture{.sprite = theme::Art::Spinner(), .size = {168, 168}, .tint = color}.Build(parent);
    spinner.Add<Anim_rotation>().Speed = 360;
    return spinner.SetName("Spinner");
}

SceneObject& Surface::Build(SceneObject& parent) const
{
    auto& image = parent.AddChild<Image>("Surface", shape, color);
    image.BlocksPointer = blocksPointer;
    Fill(margin).apply(image.Object());
    return into(image);
}

SceneObject& Backdrop::Build(SceneObject& parent) const
{
    return into(AddCover(parent, "Backdrop", picture, theme::White, ImageType::Cover));
}

void PrepareBackdrop(const Sprite& picture)
{
    const Vec2 view = Camera::View().Size();
    const Vec2 size = picture.Size();
    // The larger ratio makes the picture cover both sides: 1000×500 for a 1000×1000 view gives
    // ratios 1 and 2, so it is prepared at 2000×1000.
    picture.Prepare(size * std::max(view.x / size.x, view.y / size.y));
}

SceneObject& Veil::Build(SceneObject& parent) const
{
    return into(AddCover(parent, "Veil", Sprite::Solid(), color, ImageType::Simple));
}

SceneObject& Raised::Build(SceneObject& parent) const
{
    SceneObject& raised = parent.AddChild("Raised");
    Fill().apply(raised);
    // The edge comes first, so the face lies over it. At a depth of 12 the edge starts 12 below
    // the top and the face ends 12 above the bottom, leaving a strip of 12 in view.
    Surface{.into = edge, .shape = shape, .color = finish.edge, .margin = {.top = depth}}.Build(raised);
    Surface{.into = face, .shape = shape, .color = finish.face, .margin = {.bottom = depth}}.Build(raised);
    return raised;
}

} // namespace quorvel::kit
