/*
 * Raises and lowers the tap catchers as input holds come and go. A change of screen takes a hold
 * in its owner's name, and UnblockLater releases it after a delay; ShowCatchers runs on each
 * change that InputHolds reports.
 */
#include "ui/framework/SceneTranslate.h"

#include "engine/core/Log.h"
#include "game/hubs/GameEvents.h"
#include "ui/kit/Frames.h"

#include <fmt/format.h>

namespace quorvel {

InputHold SceneTranslate::SetupSceneTranslateStart(const Lifetime& owner)
{
    return {owner, fmt::format("change of screen by {}", ShortTypeName(typeid(owner)))};
}

void SceneTranslate::OnRegistered()
{
    InputHolds::OnChange().Add(*this, [this] { ShowCatchers(); });
    // Catches up with holds taken before the subscription.
    ShowCatchers();
}

void SceneTranslate::ShowCatchers()
{
    const bool isBlocked = InputHolds::IsAnyHeld();
    if (isBlocked != isShown) {
        isShown = isBlocked;
        Log::Info(fmt::format("<b>[PreventClick]</b> IsPreventClicking: {}", isBlocked ? "True" : "False"));
    }
    for (const auto& catcher : {PreventClickObjectGamePlay, PreventClickObjectPlanet}) {
        if (catcher)
            catcher->SetActive(isBlocked);
    }
}

void SceneTranslate::SetupSceneTranlation()
{
    GameE().StartTranslateSceneStart();
}

Routine SceneTranslate::UnblockLater(InputHold hold)
{
    // The routine owns the hold while it waits, so taps stay blocked until the release.
    co_await WaitSeconds{TimeZoomScene};
    hold.Release();
}

void PreventClick::Build()
{
    Compose(kit::Screen{}, kit::Surface{.blocksPointer = true});
}

} // namespace quorvel
