/*
 * Restarts an entrance each time the object is enabled, mostly by setting the starting look at
 * once and then tweening to the final one.
 */
#include "ui/widgets/motion/ShowAnimations.h"

#include "engine/canvas/Canvas.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"

namespace quorvel {

namespace {

constexpr float ZoomSeconds = 0.3f;

} // namespace

void FadeInEnable::OnCreated()
{
    // Kept as four bytes, as a picture's colour is stored.
    const std::uint32_t argb = Object().Get<Image>()->Tint.ToArgb();
    // The bytes run alpha, red, green, blue from the top: 0x80FF4000 gives red 255, green 64, blue
    // 0 and alpha 128.
    colorImage = Color::FromBytes(int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255), int(argb >> 24));
}

void FadeInEnable::OnEnabled()
{
    Image& image = *Object().Get<Image>();
    // Starts from the stored colour, not from whatever a cut-off fade left; the fade ends at full
    // alpha.
    image.Tint = colorImage.WithAlpha(0);
    Tweens::Kill(*this);
    Tweens::Fade(image, 1, 1).SetId(*this);
}

void ZoomInDisable::OnEnabled()
{
    Tweens::Scale(Object(), TargetScale, ZoomSeconds).SetEase(Ease::InBack);
}

SceneObject& ZoomOutEnable::Rewind()
{
    SceneObject& target = TargetTransform ? *TargetTransform : Object();
    // Killed before the scale is set, or a running tween would go on to overwrite it.
    Tweens::Kill(target);
    return target.SetLocalScale(StartScale);
}

void ZoomOutEnable::OnEnabled()
{
    Tweens::Scale(Rewind(), Scale, ZoomSeconds).SetEase(Ease::OutBack);
}

void ZoomOutFadeInEnable::OnEnabled()
{
    SceneObject& target = Rewind();
    const Ref group = Object().GetOrAdd<CanvasGroup>();
    group->Alpha = 0;
    // The group is on this object, while what grows may be another one, set by TargetTransform.
    const auto apply = [this, &target, group](float v) {
        group->Alpha = v;
        target.SetLocalScale(Lerp(StartScale, Scale, v));
    };
    Tweens::Value(target, 0, 1, ZoomSeconds, apply).SetEase(Ease::Linear).SetId(*this);
}

void ZoomOutEnableSequence::OnEnabled()
{
    Tweens::Kill(*this);
    // Every part is shrunk to 0 right away, so it stays out of sight during its delay. TimeScale
    // is the seconds each part takes: with 0.3 and a delay of 0.2 it is done at 0.5.
    for (const auto& [part, delay] : anims)
        Tweens::Scale(part->SetLocalScale(0), 1, TimeScale).SetEase(Ease::OutBack).SetDelay(delay).SetId(*this);
}

} // namespace quorvel
