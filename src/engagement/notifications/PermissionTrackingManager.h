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
    /// Places the player in a test cell from the remote configuration, once a run, when that configuration arrives.
    /// Until then, and without it, every player keeps the cell that takes the ordinary gift.
    void HandleFetchedRemoteConfigDone();
    void HandleLoadRewardFirstTime() override;
    /// The popup queue's entry at level 13 shows nothing here: it always ends at once, or the queue would wait for
    /// good.
    void HandleShowPTAfterTutorialLevel13() override;
    void HandleShowPopupNativeiOS14PT() override;
    void TrackingAction(const std::string& action) override;
    void SetupShowFirstTimeCondition();
    /// The two in-game stand-ins of the system's consent message, made on first use and kept: a title with one
    /// description, or three descriptions. OK counts as consent.
    void SetupInfoFakeNativePopup(const std::string& title, const std::string& description, const std::string& textOk,
                                  const std::string& textCancel);
    void SetupInfoFakeNativeCustomPopup(const std::string& description1, const std::string& description2,
                                        const std::string& description3, const std::string& textOk,
                                        const std::string& textCancel);

    ABTestingGroup Group() const { return groupABTesting; }
    const std::optional<std::string>& Condition() const { return perCondition; }

private:
    void OnRegistered() override;
    Routine OpenRewardAfterMenu();

    ABTestingGroup groupABTesting = ABTestingGroup::Group1;
    std::optional<std::string> perCondition;
    bool isNewUser = false;
    /// The system never sets it: the desktop has no prompt to agree to.
    bool isAgreePTNative = false;
    bool isShowFirstTimeCondition = false;
    bool isGetConfigDone = false;
};

} // namespace quorvel
