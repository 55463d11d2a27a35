#include "ui/framework/SceneTranslate.h"

#include "engine/core/Log.h"
#include "game/hubs/GameEvents.h"
#include "ui/kit/Frames.h"

#include <fmt/format.h>

namespace quorvel {

void SceneTranslate::ActiveClick(bool isActive)
{
    isBlockClickAP = isActive;
    Log::Info(fmt::format("<b>[PreventClick]</b> IsPreventClicking: {}", isActive ? "True" : "False"));
    for (const auto& catcher : {PreventClickObjectGamePlay, PreventClickObjectPlanet}) {
        if (catcher)
            catcher->SetActive(isActive);
    }
}

void SceneTranslate::SetupSceneTranlation()
{
    GameE().StartTranslateSceneStart();
}

Routine SceneTranslate::UnblockLater()
{
    co_await WaitSeconds{TimeZoomScene};
    ActiveClick(false);
}

void PreventClick::Build()
{
    Compose(kit::Screen{}, kit::Surface{.blocksPointer = true});
}

} // namespace quorvel
