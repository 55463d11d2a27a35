#pragma once

#include "game/ports/Port.h"
#include "game/ports/ViewsPort.h"

#include <string>

namespace quorvel {

/// The steps of the tracking prompt's test, as analytics knows them.
namespace ActionTrackingPermission {
inline constexpr auto Impression_gift1 = "Impression_gift1";
inline constexpr auto click_agreegift1 = "click_agreegift1";
inline constexpr auto click_nothankgift1 = "click_nothankgift1";
inline constexpr auto Impression_soft1 = "Impression_soft1";
inline constexpr auto click_agreesoft1 = "click_agreesoft1";
inline constexpr auto click_notagreesoft1 = "click_notagreesoft1";
inline constexpr auto Impression_soft2 = "Impression_soft2";
inline constexpr auto click_agreesoft2 = "click_agreesoft2";
inline constexpr auto click_notagreesoft2 = "click_notagreesoft2";
inline constexpr auto Impression_native = "Impression_native";
inline constexpr auto click_allownative = "click_allownative";
inline constexpr auto click_nottracknative = "click_nottracknative";
inline constexpr auto startgame_1st = "1st_startgame";
} // namespace ActionTrackingPermission

/// The tracking prompt, and the first gift that comes with it.
struct PermissionTrackingPort {
    virtual ~PermissionTrackingPort() = default;

    virtual void HandleLoadRewardFirstTime() {}
    virtual void CheckNumberGameOver() {}
    /// Runs as a flow of the popup queue. It shows nothing, and so ends at once.
    virtual void HandleShowPTAfterTutorialLevel13() { Port<ViewsPort>().CloseFunction(); }
    virtual void HandleShowPopupNativeiOS14PT() {}
    /// Reports one of ActionTrackingPermission.
    virtual void TrackingAction(const std::string& action) {}
};

} // namespace quorvel
