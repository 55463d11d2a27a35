/*
 * Builds a short-lived icon with text that springs up, rests, rises while fading and then destroys
 * itself; RiseAndFade is shared with other effects.
 */
#include "ui/rewards/effects/FloatingReward.h"

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "theme/Order.h"
#include "theme/Type.h"

namespace quorvel {

void Float(SceneObject& parent, const FloatingReward& reward, Action onEnd)
{
    SceneObject& item =
        parent.AddChild("FloatingReward").SetSizeDelta({1.2f, 1.2f}).SetPosition(reward.start).SetLocalScale(0);
    // Its own canvas sets the drawing order, and with HitTest off it does not catch the pointer.
    item.Add<Canvas>(theme::Order::FlyingReward).HitTest = false;
    item.Add<Image>(reward.icon, theme::White, ImageType::Contain);
    item.AddChild<TextLabel>("Amount", reward.text, theme::OnScenery(0.7f)).Object().Place(Anchor::Right, {0.6f, 0});

    Tweens::NewSequence(item)
        .Append(Tweens::Scale(item, 1, 0.3f).SetEase(Ease::OutBack))
        .AppendInterval(reward.rest)
        .Append(RiseAndFade(item, reward.rise, 0.4f))
        .OnComplete([&item, onEnd = std::move(onEnd)] {
            item.Destroy();
            Run(onEnd);
        });
}

Tween RiseAndFade(SceneObject& object, float rise, float seconds)
{
    // The start position is read when this is called, not when the tween begins, so the object
    // must already be in place.
    const auto apply = [&object, rise, from = object.AnchoredPosition(),
                        group = Ref(object.GetOrAdd<CanvasGroup>())](float v) {
        group->Alpha = 1 - v;
        object.SetAnchoredPosition(from + Vec2{0, rise * v});
    };
    // With InQuad, half the time gives v = 0.25: a rise of 2 has moved 0.5 and the alpha is 0.75.
    return Tweens::Value(object, 0, 1, seconds, apply).SetEase(Ease::InQuad);
}

} // namespace quorvel
