/*
 * Drives local notifications from start to plan. The start loads the record, counts one session
 * down and checks permission; each route that reaches systemPermissionCallback opens one gate, and
 * SetNewNotificationsReady opens the other. Whichever comes second triggers
 * cancelAndSendNewNotifications, which reports on the old plan, clears it and lets the game send a
 * new one through sendNewNotification. All of these steps share the optional record in data, which
 * exists only after LoadData, so the entry points test it first.
 */
#include "engagement/notifications/BaseNotificationManager.h"

#include "engagement/notifications/DeviceNotificationUtils.h"
#include "engine/core/Time.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel::CustomUtils {
namespace {

bool SameDay(DateTime a, DateTime b)
{
    return a.Date() == b.Date();
}

} // namespace

bool BaseNotificationManager::IsDataReady() const
{
    if (!data)
        Log::Info(NotifLogString("Data not ready"));
    return data.has_value();
}

DateTime BaseNotificationManager::Now()
{
    return Time::Now();
}

std::string BaseNotificationManager::NotifLogString(const AnyText& input, int deep)
{
    return LogUtils::LogString(LogStrings::Notif(input));
}

// The load comes first because the next line dereferences data without a test. The count may fall
// below zero; CheckRequestPermissions only asks whether it is above zero. With a configured wait
// of 3, the next starts bring it to 2, 1 and 0, and the third may ask again.
void BaseNotificationManager::OnStart()
{
    LoadData();
    --data->SoftPNSessionCount;
    SaveData();
    CheckRequestPermissions(false);
}

void BaseNotificationManager::LoadData()
{
    // Set before the read, so that data holds a value even if the reader is never called or
    // refuses the bytes.
    data = NotificationData{};
    // A missing or damaged file leaves a fresh record; the reader logs and sets aside what it refused.
    Saves::Read(_localDataPath(), [this](std::string_view bytes) {
        Result<NotificationData> read = FromJson<NotificationData>(bytes);
        if (!read) {
            Log::Info(NotifLogString("Load data<NotificationData> failed: " + read.Message()));
            return false;
        }
        data = *std::move(read);
        return true;
    });
}

// A failed write is only logged; the record in memory stays as it is and goes out with the next
// save.
void BaseNotificationManager::SaveData()
{
    if (!data)
        return;
    if (const Status written = Saves::Write(_localDataPath(), ToJson(*data)); !written)
        Log::Warning(NotifLogString("The notifications could not be saved: " + written.Message()));
}

void BaseNotificationManager::OnUpdate()
{
    // Runs on each update, before the early return, so it does not depend on there being lines to
    // log.
    Platform().notifications->Update(Now());
    if (_sendingLogs.empty())
        return;
    std::string text = fmt::format("Sendings {} notifs:\n", _sendingLogs.size());
    // The first exchange yields an empty separator and later ones a line break, so the text has no
    // trailing break. The lines gathered by sendNewNotification since the last update thus come
    // out as one log entry.
    for (const char* separator = ""; const std::string& line : _sendingLogs)
        text += std::exchange(separator, "\n") + line;
    LogUtils::LogCheat(text);
    _sendingLogs.clear();
}

// Picks one route from the device's state first and the stored answers second. Routes that end in
// systemPermissionCallback open the permission gate, even on a refusal; the bare returns leave it
// as it was. Requests and prompts that need the screen go through openFunction, and the request
// callbacks here call closeFunction once the answer is in.
void BaseNotificationManager::CheckRequestPermissions(bool force)
{
    if (!IsDataReady())
        return;
    NotificationData& state = *data;
    // No soft prompt is needed here. The stored answer is captured by value before the request, so
    // the callback compares the new answer with the one from before it.
    if (!DeviceNotificationUtils::IsPlatformNeedRequestPermission()) {
        requestSystemPermission(
            [this, was = state.IsSystemPNAllowed](bool allowed) { systemPermissionCallback(was, allowed); });
        return;
    }
    // The system already allows posting, so the soft consent is set as well:
    // cancelAndSendNewNotifications requires it on devices that need a permission.
    if (DeviceNotificationUtils::IsNotificationsAllowed()) {
        state.IsSoftPNAllowed = true;
        systemPermissionCallback(state.IsSystemPNAllowed, true);
        return;
    }
    // No request is made in this state. The callback still runs with false, so the gate opens and
    // the earlier plan can be reported and replaced.
    if (DeviceNotificationUtils::IsNotificationsDeniedDontAskAgain()) {
        state.IsSoftPNAllowed = true;
        systemPermissionCallback(state.IsSystemPNAllowed, false);
        return;
    }
    // Until the first soft prompt has been shown, only a forced call gets past this point; the
    // call at start is not forced.
    if (!force && !state.IsFirstSoftPNShown)
        return;
    if (state.IsSoftPNAllowed && state.IsSystemPNAllowed) {
        // Taken back in the system's settings: ask again.
        openFunction([this] {
            requestSystemPermission([this](bool allowed) {
                // Passing true as the earlier answer makes a refusal count as a change, which is
                // then stored and reported.
                systemPermissionCallback(true, allowed);
                closeFunction();
            });
        });
        return;
    }
    // The player accepted the soft prompt but the system permission is not recorded as granted.
    // While sessions remain to wait, the callback runs with two equal answers: nothing is
    // recorded, yet the gate opens. Otherwise the wait is restarted and the system is asked
    // directly, without a second soft prompt.
    if (state.IsSoftPNAllowed) {
        if (state.SoftPNSessionCount > 0)
            return systemPermissionCallback(false, false);
        openFunction([this] {
            data->SoftPNSessionCount = getSoftPNSessionCountConfig();
            requestSystemPermission([this](bool allowed) {
                systemPermissionCallback(false, allowed);
                closeFunction();
            });
        });
        return;
    }
    // The soft prompt has not been accepted, so it is shown again only when the wait has run out.
    if (state.SoftPNSessionCount > 0)
        return;
    openFunction([this] {
        data->IsFirstSoftPNShown = true;
        data->SoftPNSessionCount = getSoftPNSessionCountConfig();
        trackingShowSoftPN();
        showUISoftPN(true);
        SaveData();
    });
}

// The common end of the permission routes. Only a changed answer is stored, counted and tracked:
// going from false to true with a count of 0 stores true and a count of 1. The gate opens whatever
// the answer was. The earlier answer is passed on so that notifications planned under it are still
// reported after the permission is withdrawn.
void BaseNotificationManager::systemPermissionCallback(bool wasSystemPNAllowed, bool isSystemPNAllowed)
{
    if (wasSystemPNAllowed != isSystemPNAllowed && data) {
        data->IsSystemPNAllowed = isSystemPNAllowed;
        ++data->SystemPNPermissionCount;
        trackingSystemPNAllow(isSystemPNAllowed, data->SystemPNPermissionCount);
        SaveData();
    }
    Log::Info(NotifLogString("systemPermissionCallback, _canCancelAndSendNotifications"));
    _canCancelAndSendNotifications = true;
    if (_newNotificationReady)
        cancelAndSendNewNotifications(wasSystemPNAllowed);
}

void BaseNotificationManager::SetNewNotificationsReady()
{
    _newNotificationReady = true;
    Log::Info(NotifLogString("SetNewNotificationsReady"));
    RecheckNotifications();
}

// Does nothing before the record is loaded or while either gate is closed, so it can be called
// whenever the plan may be out of date.
void BaseNotificationManager::RecheckNotifications()
{
    if (data)
        checkForCancelAndSendNotifications(data->IsSystemPNAllowed);
}

void BaseNotificationManager::checkForCancelAndSendNotifications(bool wasLastSystemPNAllowed)
{
    if (_newNotificationReady && _canCancelAndSendNotifications)
        cancelAndSendNewNotifications(wasLastSystemPNAllowed);
}

void BaseNotificationManager::OnClickOKSoftPN()
{
    if (!IsDataReady())
        return;
    // Stored before the request, so the consent is kept even if the system's answer never arrives.
    data->IsSoftPNAllowed = true;
    SaveData();
    showUISoftPN(false);
    trackingSoftPNAllow();
    requestSystemPermission([this](bool allowed) { systemPermissionCallback(false, allowed); });
}

void BaseNotificationManager::OnClickLaterSoftPN()
{
    showUISoftPN(false);
}

// Clearing must come before sending, since it cancels everything scheduled and would take the new
// plan with it. What already fired today is handed to the game. Whether to send depends on the
// soft consent or on a device that needs no permission, not on the system's answer.
void BaseNotificationManager::cancelAndSendNewNotifications(bool wasLastSystemPNAllowed)
{
    const std::vector<NotificationSent> today = cancelAllNotifications(wasLastSystemPNAllowed);
    if ((data && data->IsSoftPNAllowed) || !DeviceNotificationUtils::IsPlatformNeedRequestPermission())
        sendGameNotifications(today);
}

// Everything that reads the old plan must run before the list is cleared: the lookup of the opened
// notification, the sent and delivered reports, and the list of today's. Sent means that the fire
// time has passed; delivered is what the system says. Both are skipped if posting was allowed
// neither before nor now.
std::vector<NotificationSent> BaseNotificationManager::cancelAllNotifications(bool wasLastSystemPNAllowed)
{
    if (!IsDataReady())
        return {};
    checkForOpenAppWithNoti();
    if (wasLastSystemPNAllowed || data->IsSystemPNAllowed) {
        const DateTime now = Now();
        for (const NotificationSent& sent : data->NotificationSents)
            if (sent.Data.GetDateTime() < now)
                trackingSentNotification(sent);
        for (const NotificationSent& sent : data->NotificationSents)
            if (DeviceNotificationUtils::IsNotificationDelivered(sent.Id))
                trackingDeliveredNotification(sent);
    }
    std::vector<NotificationSent> today = todaySents();
    data->NotificationSents.clear();
    DeviceNotificationUtils::ClearNotifications();
    data->NotificationSentsToday = today;
    SaveData();
    return today;
}

// Joins what fired today from the current plan with what earlier plans of the same day left
// behind, so the result survives several replans. At 15:00, a plan with 09:30 and 20:30 yields
// only 09:30; a replan at 16:00 finds that one in NotificationSentsToday. Yesterday's entries fail
// the test and drop out, and an entry with the same NotiID on the same day is not added twice.
std::vector<NotificationSent> BaseNotificationManager::todaySents() const
{
    const DateTime now = Now();
    const auto firedToday = [now](const NotificationSent& sent) {
        const DateTime time = sent.Data.GetDateTime();
        return time < now && SameDay(time, now);
    };
    std::vector<NotificationSent> today;
    std::ranges::copy_if(data->NotificationSents, std::back_inserter(today), firedToday);
    for (const NotificationSent& earlier : data->NotificationSentsToday) {
        const bool known = std::ranges::any_of(today, [&](const NotificationSent& sent) {
            return sent.Data.NotiID == earlier.Data.NotiID &&
                   SameDay(sent.Data.GetDateTime(), earlier.Data.GetDateTime());
        });
        if (firedToday(earlier) && !known)
            today.push_back(earlier);
    }
    return today;
}

// Looks once in a run, since the flag is not saved. Without data it returns before setting the
// flag, so a later call can still look. An opened id that is not in the current list is ignored.
void BaseNotificationManager::checkForOpenAppWithNoti()
{
    if (!data) {
        Log::Error(NotifLogString("checkForOpenAppWithNoti: DataNotReady!!"));
        return;
    }
    if (std::exchange(IsCheckOpenedNoti, true))
        return;
    const int opened = DeviceNotificationUtils::GetOpenedNoti();
    if (opened < 0)
        return;
    const auto found = std::ranges::find(data->NotificationSents, opened, &NotificationSent::Id);
    if (found != data->NotificationSents.end())
        trackingOpenAppNotification(*found);
}

// The id keeps its underscores and only the shown name loses them: "daily_puzzle" is named "daily
// puzzle".
void BaseNotificationManager::createAndroidChannel(const std::string& channel, const std::string& description)
{
    std::string name = channel;
    std::ranges::replace(name, '_', ' ');
    DeviceNotificationUtils::CreateAndroidChannel(channel, name, description);
}

// Only a notification that got an id is recorded, because later reports look it up by that id. A
// caller sending many can pass false for saveDataWhenSendNoti and save once at the end.
void BaseNotificationManager::sendNewNotification(const std::string& title, const std::string& message,
                                                  DateTime fireTime, const std::string& notiId,
                                                  const std::string& androidChannel, bool saveDataWhenSendNoti)
{
    if (!IsDataReady() || fireTime <= Now())
        return;
    const int id = DeviceNotificationUtils::SendNotification(title, message, notiId, fireTime, androidChannel);
    if (id == -1)
        return;
    _sendingLogs.push_back(
        fmt::format("[{}] {}, {}, {}", id, fireTime.ToString("ddd"), fireTime.ToShortDateString(), notiId));
    data->NotificationSents.push_back(
        {.Id = id, .Data = {.NotiID = notiId, .Timestamp = NotificationSentData::ToTimestamp(fireTime)}});
    if (saveDataWhenSendNoti)
        SaveData();
}

// Replans at once without looking at the two gates.
void BaseNotificationManager::DebugSendAllNotifications()
{
    if (data)
        cancelAndSendNewNotifications(data->IsSystemPNAllowed);
}

// Only the record is replaced. The gates and the opened check keep their state, and what is
// already scheduled stays with the system.
void BaseNotificationManager::DebugResetData()
{
    data = NotificationData{};
    SaveData();
}

bool BaseNotificationManager::DebugIsPlatformNeedRequestNotification() const
{
    return DeviceNotificationUtils::IsPlatformNeedRequestPermission();
}

void BaseNotificationManager::DebugDeliveredNotifications()
{
    if (!IsDataReady())
        return;
    std::vector<std::string> delivered;
    for (const NotificationSent& sent : data->NotificationSents)
        if (DeviceNotificationUtils::IsNotificationDelivered(sent.Id))
            delivered.push_back(fmt::format("Id:{}-Time:{}-NotiID:{}", sent.Id,
                                            sent.Data.GetDateTime().ToShortDateString(), sent.Data.NotiID));
    Log::Info(NotifLogString(fmt::format("NotiDelivereds: {}:{}", delivered.size(), fmt::join(delivered, ","))));
}

void BaseNotificationManager::DebugOpenAppWithNoti()
{
    checkForOpenAppWithNoti();
}

std::vector<std::pair<NotificationSent, std::string>> BaseNotificationManager::DebugAndroidNotificationsStatus() const
{
    std::vector<std::pair<NotificationSent, std::string>> statuses;
    if (!IsDataReady())
        return statuses;
    for (const NotificationSent& sent : data->NotificationSents)
        statuses.emplace_back(sent, DeviceNotificationUtils::GetAndroidNotificationStatus(sent.Id));
    return statuses;
}

} // namespace quorvel::CustomUtils
