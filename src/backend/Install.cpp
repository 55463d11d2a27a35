/*
 * Puts the backend's objects under the scene's root and makes them reachable: ports are bound to
 * the objects that serve them, popups are registered by their UIType. The version check is
 * registered here too, and reads the title data from the wrapper at the moment it runs.
 */
#include "backend/Install.h"

#include "backend/BackendController.h"
#include "backend/CompensateManager.h"
#include "backend/PopupCompensate.h"
#include "backend/PopupSignIn.h"
#include "backend/ShareEndChapter.h"
#include "backend/SocialEventManager.h"
#include "backend/cloud/AccountPopups.h"
#include "backend/cloud/GameWrapper.h"
#include "services/support/AppSupport.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallBackend(SceneObject& root)
{
    Bind<BackendPort>(root.AddChild<BackendController>("BackendController"));
    auto& wrapper = root.AddChild<GameWrapper>("GameWrapper");
    Bind<GameWrapperPort>(wrapper);
    Bind<CloudSavePort>(wrapper);
    // The start-up's first step after the title data: a build older than the one required goes no further.
    RegisterVersionCheck(wrapper, [&wrapper] {
        // Looked up when the check runs, not when it is registered. The wrapper is captured by
        // reference, so it has to outlive the check.
        const Ref<BackendVersionManager> versions = BackendVersionManager::Instance();
        if (!versions)
            return false;
        const UserDataMap& titleData = wrapper.GetResultTitleDataFromCloud();
        const auto found = titleData.find(BackendVersionManager::GetKeyCloud());
        // A key missing from the title data is passed on as nullopt, which keeps it distinct from
        // an empty text.
        return versions->LoadConfigCloud_IsShowPopupUpdate(found != titleData.end() ? std::optional(found->second)
                                                                                    : std::nullopt);
    });
    RegisterView<PopupSignIn>(UIType::PopupSignIn);
    RegisterView<UIDataCloudPopup>(UIType::PopupDataCloud);
    RegisterView<UISaveProgress>(UIType::UISaveProgress);
    RegisterView<UILogout>(UIType::UILogout);
    RegisterView<UISyncDone>(UIType::UISyncDone);
    // Needs no further call here: its OnRegistered joins the start-up's reading.
    root.AddChild<CompensateManager>("CompensateManager");
    root.AddChild<SocialEventManager>("SocialEventManager");
    Bind<ChapterSharePort>(root.AddChild<ChapterShare>("ChapterShare"));
    RegisterView<PopupCompensate>(UIType::PopupCompensate);
}

} // namespace quorvel
