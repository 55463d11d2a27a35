/*
 * Adds the home screen's entrance and exit to a timeline the caller supplies, fading and moving
 * the parts side by side. Leave ends at the values from which Enter starts the front, the
 * medallion and the buttons.
 */
#include "ui/screens/home/HomeMotion.h"

#include "engine/canvas/Canvas.h"
#include "ui/kit/Afterimage.h"
#include "ui/screens/home/GameLogo.h"

namespace quorvel {

namespace {

constexpr float FadeSeconds = 0.25f;
constexpr float SpringSeconds = 0.45f;
constexpr float ActionsDrop = -144;
constexpr float MedallionShrunk = 0.6f;

// The starting alpha is set at once, while the timeline is being put together, and not when the
// tween begins.
Tween Fade(SceneObject& object, float from, float to)
{
    auto& group = object.GetOrAdd<CanvasGroup>();
    group.Alpha = from;
    return Tweens::Fade(group, to, FadeSeconds);
}

} // namespace

void HomeMotion::Enter(const Sequence& timeline, bool isOverLevel) const
{
    // With no level behind, the backdrop and logo fade from 1 to 1 and so stay solid throughout.
    const float sceneryFrom = isOverLevel ? 0 : 1;
    timeline.Append(Fade(*Front, 0, 1))
        .Join(Fade(*Backdrop, sceneryFrom, 1))
        .Join(Fade(Logo->Object(), sceneryFrom, 1))
        .Join(Tweens::Scale(Medallion->SetLocalScale(MedallionShrunk), 1, SpringSeconds).SetEase(Ease::OutBack))
        .Join(Tweens::MoveAnchoredY(Actions->SetAnchoredPosition({0, ActionsDrop}), 0, SpringSeconds)
                  .SetEase(Ease::OutBack));
    Logo->Hop(timeline);
}

void HomeMotion::Leave(const Sequence& timeline) const
{
    timeline.Append(Fade(*Front, 1, 0))
        .Join(Fade(Logo->Object(), 1, 0))
        .Join(Tweens::Scale(*Medallion, MedallionShrunk, FadeSeconds).SetEase(Ease::InQuad))
        .Join(Tweens::MoveAnchoredY(*Actions, ActionsDrop, FadeSeconds).SetEase(Ease::InQuad));
}

void HomeMotion::Dissolve() const
{
    kit::LeaveAfterimage(*Backdrop, theme::Order::Home);
}

} // namespace quorvel
