#include "app/views/ViewSample.h"
#include "teams/button/UITeamTutorial.h"
#include "teams/edit/PopupDesignBadge.h"
#include "ui/framework/UIWrapper.h"

namespace quorvel {
namespace {

const ViewSample Samples[] = {
    {UIType::UITeamTutorial, "team-intro", [](Player&) { UIWrapper::OpenPopupTeamTutorial(false); }},
    {UIType::PopupDesignBadge, "team-badge",
     [](Player& player) {
         UIWrapper::OpenUI(UIType::PopupDesignBadge);
         UIWrapper::GetUI<PopupDesignBadge>(UIType::PopupDesignBadge)
             ->SetupBadgeIcon({.iconId = 2, .patternId = 2, .backgroundId = 0, .colorId = 1});
         player.GetDevice().Wait(1);
     }},
};

} // namespace
} // namespace quorvel
