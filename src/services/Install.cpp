#include "services/Install.h"

#include "game/ports/ServicesPort.h"
#include "services/DefaultRemoteConfig.h"
#include "services/ServiceMgr.h"
#include "services/VantorBridge.h"

namespace quorvel {

void InstallServices(SceneObject& root)
{
    Bind<ServicesPort>(root.AddChild<VantorBridge>("VantorBridge"));
    root.AddChild<DefaultRemoteConfig>("DefaultRemoteConfig");
    root.AddChild<Services::ServiceMgr>("ServiceMgr");
}

} // namespace quorvel
