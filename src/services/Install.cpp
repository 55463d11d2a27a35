/*
 * Builds the service components as children of the given root, in the order of the calls, and
 * binds three of them to the ports through which other code reaches them.
 */
#include "services/Install.h"

#include "game/ports/ServicesPort.h"
#include "services/DefaultRemoteConfig.h"
#include "services/VantorBridge.h"
#include "services/cloud/CloudController.h"
#include "services/cloud/CloudFeedbackService.h"
#include "services/cloud/ServerTransport.h"
#include "services/support/AppSupport.h"
#include "services/tracking/TrackingMgr.h"
#include "ui/ports/HelpDeskPort.h"

namespace quorvel {

void InstallServices(SceneObject& root)
{
    Bind<ServicesPort>(root.AddChild<VantorBridge>("VantorBridge"));
    // After the bridge, which binds the fields that the table sends through.
    root.AddChild<TrackingMgr>("TrackingMgr");
    // Its place in the order is loose: it looks each frame for a taker of its map, so the taker
    // may be bound later.
    root.AddChild<DefaultRemoteConfig>("DefaultRemoteConfig");
    root.AddChild<Cloud::CloudController>("CloudController", Cloud::ServerTransport());
    Bind<FeedbackPort>(root.AddChild<Cloud::CloudFeedbackService>("CloudFeedbackService"));
    root.AddChild<GameVersionUpdate>("GameVersionUpdate");
    root.AddChild<BackendVersionManager>("BackendVersionManager");
    Bind<HelpDeskPort>(root.AddChild<HelpDeskManager>("HelpDeskManager"));
}

} // namespace quorvel
