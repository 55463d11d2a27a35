#include "backend/Install.h"

#include "backend/BackendController.h"
#include "backend/PopupSignIn.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

void InstallBackend(SceneObject& root)
{
    Bind<BackendPort>(root.AddChild<BackendController>("BackendController"));
    RegisterView<PopupSignIn>(UIType::PopupSignIn);
}

} // namespace quorvel
