#include "backend/Install.h"

#include "backend/BackendController.h"
#include "backend/CompensateManager.h"
#include "backend/PopupCompensate.h"
#include "backend/PopupSignIn.h"
#include "backend/SocialEventManager.h"
#include "backend/cloud/AccountPopups.h"
#include "backend/cloud/GameWrapper.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallBackend(SceneObject& root)
{
    Bind<BackendPort>(root.AddChild<BackendController>("BackendController"));
    auto& wrapper = root.AddChild<GameWrapper>("GameWrapper");
    Bind<GameWrapperPort>(wrapper);
    Bind<CloudSavePort>(wrapper);
    RegisterView<PopupSignIn>(UIType::PopupSignIn);
    RegisterView<UIDataCloudPopup>(UIType::PopupDataCloud);
    RegisterView<UISaveProgress>(UIType::UISaveProgress);
    RegisterView<UILogout>(UIType::UILogout);
    root.AddChild<CompensateManager>("CompensateManager");
    root.AddChild<SocialEventManager>("SocialEventManager");
    RegisterView<PopupCompensate>(UIType::PopupCompensate);
}

} // namespace quorvel
