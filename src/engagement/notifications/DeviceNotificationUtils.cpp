/*
 * Turns the platform's notification service into plain ids, strings and flags. Its state is read
 * afresh on each call and nothing is kept here. Missing values become an empty string or -1, which
 * lets callers decide by simple comparison. A permission request is the one operation that spans
 * frames: it runs as a routine and reports through a callback.
 */
#include "engagement/notifications/DeviceNotificationUtils.h"

#include "engine/core/Time.h"
#include "game/GameSettings.h"
#include "platform/Platform.h"
#include "utils/logging/LogUtils.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quorvel::CustomUtils {
namespace {

/// The first level of the system at which posting asks for the user's consent.
constexpr int FirstLevelThatAsks = 33;
// Measured with Time::RealElapsed in RequestSystemPermission.
constexpr double RequestTimeOutSeconds = 60;

// Empty both when the system gives no version at all and when only this field is absent; a caller
// that must tell them apart has to test SystemVersion itself.
std::string TextField(std::string_view name)
{
    const std::optional<SystemVersionFields> fields = Platform().notifications->SystemVersion();
    if (!fields)
        return {};
    const auto found = fields->texts.find(name);
    return found != fields->texts.end() ? found->second : std::string();
}

// The same fallback for numbers. -1 lies below every real system level, so a comparison with a
// minimum level fails when the field is absent.
int NumberField(std::string_view name)
{
    const std::optional<SystemVersionFields> fields = Platform().notifications->SystemVersion();
    if (!fields)
        return -1;
    const auto found = fields->numbers.find(name);
    return found != fields->numbers.end() ? found->second : -1;
}

std::string ProductName()
{
    return GameSettings::ProductName;
}

} // namespace

std::string DeviceNotificationUtils::AndroidVersion::BASE_OS()
{
    return TextField("BASE_OS");
}
std::string DeviceNotificationUtils::AndroidVersion::CODENAME()
{
    return TextField("CODENAME");
}
std::string DeviceNotificationUtils::AndroidVersion::INCREMENTAL()
{
    return TextField("INCREMENTAL");
}
std::string DeviceNotificationUtils::AndroidVersion::RELEASE()
{
    return TextField("RELEASE");
}
std::string DeviceNotificationUtils::AndroidVersion::SDK()
{
    return TextField("SDK");
}
std::string DeviceNotificationUtils::AndroidVersion::SECURITY_PATCH()
{
    return TextField("SECURITY_PATCH");
}
int DeviceNotificationUtils::AndroidVersion::PREVIEW_SDK_INT()
{
    return NumberField("PREVIEW_SDK_INT");
}
int DeviceNotificationUtils::AndroidVersion::SDK_INT()
{
    return NumberField("SDK_INT");
}

std::string DeviceNotificationUtils::AndroidVersion::ALL_VERSION()
{
    // Tested explicitly because the field readers do not throw on a missing version; they would
    // fill the text with blanks and -1.
    if (!Platform().notifications->SystemVersion())
        throw std::runtime_error("The system gives no version");
    return fmt::format(
        "BASE_OS: {}\nCODENAME: {}\nINCREMENTAL: {}\nPREVIEW_SDK_INT: {}\nRELEASE: {}\nSDK: {}\nSDK_INT: "
        "{}\nSECURITY_PATCH: {}",
        BASE_OS(), CODENAME(), INCREMENTAL(), PREVIEW_SDK_INT(), RELEASE(), SDK(), SDK_INT(), SECURITY_PATCH());
}

// The callback is taken by value, so it lives in the routine across the waits. An empty callback
// is allowed and simply not called.
Routine DeviceNotificationUtils::RequestSystemPermission(std::function<void(bool)> isAllowedCallback)
{
    Platform().notifications->RequestPermission();
    // One frame passes before the first look at the state, so the loop does not judge the request
    // in the very frame that made it.
    co_await NextFrame{};
    // Flows of the popup queue wait on the answer, so a request that stays pending is answered with what the system
    // reports when the time is up.
    const double giveUpAt = Time::RealElapsed() + RequestTimeOutSeconds;
    while (Platform().notifications->Permission() == NotificationPermission::RequestPending &&
           Time::RealElapsed() < giveUpAt)
        co_await NextFrame{};
    // The state is read again here. If time ran out while the request was pending, the answer is
    // false, because pending is not Allowed.
    if (isAllowedCallback)
        isAllowedCallback(IsNotificationsAllowed());
}

// A fire time equal to now counts as past and gives -1, like any earlier one. An empty title or
// message is replaced by the product name, each on its own. notiId appears only in the log line;
// the platform receives the texts, time and channel, so the caller must tie the returned id to its
// own notiId.
int DeviceNotificationUtils::SendNotification(const std::string& title, const std::string& message,
                                              const std::string& notiId, DateTime fireTime,
                                              const std::string& androidChannel)
{
    if ((fireTime - Time::Now()).TotalSeconds() <= 0) {
        LogUtils::LogCheat(fmt::format("Not send: [{}]{}, {}, {}: {}", -1, fireTime.ToString("ddd"),
                                       fireTime.ToShortDateString(), notiId, message));
        return -1;
    }
    return Platform().notifications->Schedule({.title = title.empty() ? ProductName() : title,
                                               .text = message.empty() ? ProductName() : message,
                                               .fireTime = fireTime,
                                               .channel = androidChannel});
}

void DeviceNotificationUtils::CancelNotification(int id)
{
    Platform().notifications->Cancel(id);
}

// Cancels without regard to ids, so callers that still need the state of single notifications must
// ask for it first.
void DeviceNotificationUtils::ClearNotifications()
{
    Platform().notifications->CancelAll();
}

void DeviceNotificationUtils::CreateAndroidChannel(const std::string& identifier, const std::string& name,
                                                   const std::string& description)
{
    Platform().notifications->RegisterChannel({.id = identifier, .name = name, .description = description});
}

// Unavailable and Unknown count as not delivered, so false does not prove that the notification is
// still waiting.
bool DeviceNotificationUtils::IsNotificationDelivered(int id)
{
    return Platform().notifications->Status(id) == NotificationStatus::Delivered;
}

std::string DeviceNotificationUtils::GetAndroidNotificationStatus(int id)
{
    switch (Platform().notifications->Status(id)) {
    case NotificationStatus::Unavailable: return "unavailable";
    case NotificationStatus::Unknown: return "unknown";
    case NotificationStatus::Scheduled: return "scheduled";
    case NotificationStatus::Delivered: return "delivered";
    }
    // Reached only by a value outside the four named ones.
    return {};
}

// Callers test for a negative value, as checkForOpenAppWithNoti does; other values are matched
// against the ids that SendNotification returned.
int DeviceNotificationUtils::GetOpenedNoti()
{
    return Platform().notifications->OpenedBy();
}

bool DeviceNotificationUtils::IsNotificationsAllowed()
{
    return Platform().notifications->Permission() == NotificationPermission::Allowed;
}

// Covers two states, DeniedDontAskAgain and Blocked. Other refusals return false, which leaves
// CheckRequestPermissions free to ask again.
bool DeviceNotificationUtils::IsNotificationsDeniedDontAskAgain()
{
    const NotificationPermission permission = Platform().notifications->Permission();
    return permission == NotificationPermission::DeniedDontAskAgain || permission == NotificationPermission::Blocked;
}

// Level 32 gives false and 33 gives true. An unreadable level is -1 and also gives false, so such
// a device skips the soft prompt.
bool DeviceNotificationUtils::IsPlatformNeedRequestPermission()
{
    return GetAndroidSDK_INT() >= FirstLevelThatAsks;
}

// An absent field already reads as -1; the catch gives the same result if the platform call
// throws.
int DeviceNotificationUtils::GetAndroidSDK_INT()
{
    try {
        return AndroidVersion::SDK_INT();
    } catch (const std::exception&) {
        return -1;
    }
}

// Replaces the exception of ALL_VERSION with a fixed text, so a debug screen can show the result
// directly.
std::string DeviceNotificationUtils::DebugAllAndroidVersion()
{
    try {
        return AndroidVersion::ALL_VERSION();
    } catch (const std::exception&) {
        return "Get ALL_VERSION failed";
    }
}

std::string DeviceNotificationUtils::NotifUtilsLogString(const AnyText& input)
{
    return LogUtils::LogString("<b>[DeviceNotifUtils]</b> " + input.Text);
}

} // namespace quorvel::CustomUtils
