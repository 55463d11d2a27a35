/*
 * Makes still copies of what an object shows and lets them fade or shrink away at the scene's
 * root, so that the original can be gone at once. Both effects take their copy from AddLookalike,
 * give it a canvas of its own that takes no hits, and destroy it when the tween completes.
 */
#include "ui/kit/Afterimage.h"

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"

namespace quorvel::kit {

namespace {

void CopyLook(const SceneObject& from, SceneObject& to)
{
    to.SetPivot(from.Pivot()).SetSizeDelta(from.Size());
    if (const auto image = from.Get<Image>(); image && image->IsEnabled() && image->Picture) {
        auto& copy = to.Add<Image>(image->Picture, image->Tint, image->Type);
        copy.BorderScale = image->BorderScale;
        copy.FillAmount = image->FillAmount;
        copy.Greyscale = image->Greyscale;
    }
    if (const auto label = from.Get<TextLabel>(); label && label->IsEnabled()) {
        auto& copy = to.Add<TextLabel>(label->Text(), label->Style());
        copy.SetInlineSprites(label->InlineSprites());
        copy.Tint = label->Tint;
    }
    if (const auto group = from.Get<CanvasGroup>())
        to.Add<CanvasGroup>().Alpha = group->Alpha;
    if (from.Get<Clip>())
        to.Add<Clip>();

    for (const auto& child : from.Children()) {
        // Asks for the child's own flag, since a child of an object that is already hidden is not
        // active in the scene. The outermost object's flag is not asked at all, so a closed view
        // can still be copied.
        if (!child->IsActiveSelf())
            continue;
        SceneObject& copy = to.AddChild();
        CopyLook(*child, copy);
        copy.SetLocalScale(child->LocalScale())
            .SetLocalRotation(child->LocalRotation())
            .SetLocalPosition(child->LocalPosition());
    }
}

} // namespace

SceneObject& AddLookalike(SceneObject& parent, const SceneObject& original)
{
    SceneObject& copy = parent.AddChild("Lookalike");
    CopyLook(original, copy);
    // The world scale becomes a local one, which is why the parent must be unscaled: an original
    // at 0.5 under a parent at 0.8 gets 0.4.
    return copy.SetLocalScale(original.WorldScale()).SetPosition(original.Position());
}

void LeaveAfterimage(const SceneObject& hidden, int order)
{
    SceneObject& image = AddLookalike(Scene::Root(), hidden);
    image.Add<Canvas>(order).HitTest = false;
    // Evenly: eased, a faint veil would be gone within a frame or two while its card still read clearly.
    Tweens::Fade(image.GetOrAdd<CanvasGroup>(), 0, AfterimageSeconds).SetEase(Ease::Linear).OnComplete([&image] {
        image.Destroy();
    });
}

void LeaveShrinkingAfterimage(const SceneObject& hidden, float scale, float seconds, int order)
{
    SceneObject& image = AddLookalike(Scene::Root(), hidden);
    image.Add<Canvas>(order).HitTest = false;
    // `scale` is relative to the size the copy starts with: a copy at 0.4 with a scale of 0.5 ends
    // at 0.2.
    Tweens::Scale(image, image.LocalScale().x * scale, seconds).SetEase(Ease::InBack).OnComplete([&image] {
        image.Destroy();
    });
}

} // namespace quorvel::kit
