#include "backend/Install.h"

#include "backend/BackendController.h"
#include "backend/CompensateManager.h"
#include "backend/PopupCompensate.h"
#include "backend/PopupSignIn.h"
#include "backend/SocialEventManager.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallBackend(SceneObject& root)
{
    Bind<BackendPort>(root.AddChild<BackendController>("BackendController"));
    root.AddChild<CompensateManager>("CompensateManager");
    root.AddChild<SocialEventManager>("SocialEventManager");
    RegisterView<PopupSignIn>(UIType::PopupSignIn);
    RegisterView<PopupCompensate>(UIType::PopupCompensate);
}

} // namespace quorvel
