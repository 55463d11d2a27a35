#pragma once

#include "engine/motion/Routine.h"
#include "game/ports/PermissionTrackingPort.h"
#include "utils/singletons/Singleton.h"

#include <optional>

namespace quorvel {

enum class ABTestingGroup { Group1, Group2, Group3 };

/// The test around the ad-tracking request, tied to the first gift at level 12. Until the remote configuration places
/// the player in a test cell, every player takes the ordinary gift.
class PermissionTrackingManager : public SingletonSingle<PermissionTrackingManager>, public PermissionTrackingPort {
public:
    void HandleLoadRewardFirstTime() override;
    /// The popup queue's entry at level 13 shows nothing here: it always ends at once, or the queue would wait for
    /// good.
    void HandleShowPTAfterTutorialLevel13() override;
    void HandleShowPopupNativeiOS14PT() override;
    void TrackingAction(const std::string& action) override;

private:
    Routine OpenRewardAfterMenu();

    ABTestingGroup groupABTesting = ABTestingGroup::Group1;
    std::optional<std::string> perCondition;
};

} // namespace quorvel
