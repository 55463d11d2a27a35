#include "services/Install.h"

#include "game/ports/ServicesPort.h"
#include "services/DefaultRemoteConfig.h"
#include "services/ServiceMgr.h"
#include "services/VantorBridge.h"
#include "services/tracking/TrackingMgr.h"

namespace quorvel {

void InstallServices(SceneObject& root)
{
    Bind<ServicesPort>(root.AddChild<VantorBridge>("VantorBridge"));
    // After the bridge, which binds the fields that the table sends through.
    root.AddChild<TrackingMgr>("TrackingMgr");
    root.AddChild<DefaultRemoteConfig>("DefaultRemoteConfig");
    root.AddChild<Services::ServiceMgr>("ServiceMgr");
}

} // namespace quorvel
