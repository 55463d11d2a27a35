#pragma once

#include "engine/core/DateTime.h"
#include "engine/motion/Routine.h"
#include "utils/text/ToText.h"

#include <functional>
#include <string>

/// The one place that talks to the system's local notifications. Everything above it works with plain values.
namespace quorvel::CustomUtils {

class DeviceNotificationUtils {
public:
    /// The system's version fields, read once. A field the system does not give reads as empty or -1.
    struct AndroidVersion {
        static std::string BASE_OS();
        static std::string CODENAME();
        static std::string INCREMENTAL();
        static std::string RELEASE();
        static std::string SDK();
        static std::string SECURITY_PATCH();
        static int PREVIEW_SDK_INT();
        static int SDK_INT();
        /// One "NAME: value" line for each field. Throws when the system gives no version at all.
        static std::string ALL_VERSION();
    };

    /// Asks the system, then checks once a frame until the request is no longer pending, and calls back once, with
    /// true exactly when the permission is allowed. A request still pending after a minute is answered as it stands.
    /// The caller runs it on its own object.
    static Routine RequestSystemPermission(std::function<void(bool)> isAllowedCallback);

    /// The system's id of the new notification; -1 when the fire time is not in the future, and nothing is scheduled.
    static int SendNotification(const std::string& title, const std::string& message, const std::string& notiId,
                                DateTime fireTime, const std::string& androidChannel);
    static void CancelNotification(int id);
    /// The scheduled notifications and those still shown.
    static void ClearNotifications();
    static void CreateAndroidChannel(const std::string& identifier, const std::string& name,
                                     const std::string& description);
    static bool IsNotificationDelivered(int id);
    /// "unavailable", "unknown", "scheduled" or "delivered".
    static std::string GetAndroidNotificationStatus(int id);
    /// -1 when this run was not opened from a notification.
    static int GetOpenedNoti();
    static bool IsNotificationsAllowed();
    static bool IsNotificationsDeniedDontAskAgain();
    /// Posting needs a runtime permission from level 33 of the system on.
    static bool IsPlatformNeedRequestPermission();
    /// -1 when it cannot be read.
    static int GetAndroidSDK_INT();
    static std::string DebugAllAndroidVersion();
    static std::string NotifUtilsLogString(const AnyText& input);
};

} // namespace quorvel::CustomUtils
