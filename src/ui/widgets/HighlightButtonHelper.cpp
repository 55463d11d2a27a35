/*
 * Alternates between a random wait and a timed sweep of a glow over the object. One counter
 * measures both phases, so it returns to zero at each switch.
 */
#include "ui/widgets/HighlightButtonHelper.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "ui/kit/Kit.h"

namespace quorvel {

void HighlightButtonHelper::OnStart()
{
    kit::Surface{.into = &shine, .shape = theme::Art::Glow()}.Build(Object());
    Rest();
    // Set after Rest, which has just drawn a random delay into it.
    nextFX = 1;
}

void HighlightButtonHelper::OnUpdate()
{
    timeCounter += Time::Delta();
    if (!isFX) {
        if (timeCounter >= nextFX) {
            isFX = true;
            timeCounter = 0;
        }
    } else if (timeCounter >= GoThroughSceneTime) {
        Rest();
    } else {
        SetHighlightBegin(timeCounter / GoThroughSceneTime);
    }
}

void HighlightButtonHelper::Rest()
{
    SetHighlightBegin(-1);
    isFX = false;
    timeCounter = 0;
    nextFX = EffectsRandom().Range(DelayMin, DelayMax);
}

void HighlightButtonHelper::SetHighlightBegin(float progress)
{
    // It fades toward both ends, so it needs no mask in the button's shape.
    constexpr float Width = 0.4f;
    // The band stays inside the object: at progress 0.5 it spans 0.3 to 0.7, and at 1 it ends on
    // the right edge.
    const float left = progress * (1 - Width);
    shine->Object().SetActive(progress >= 0).SetAnchors({left, 0}, {left + Width, 1});
    shine->Tint = theme::White.WithAlpha(0.7f * Direction(180 * progress).y);
}

} // namespace quorvel
