#pragma once

#include "engine/core/DateTime.h"
#include "engine/data/Record.h"

#include <string>
#include <vector>

namespace quorvel::CustomUtils {

struct NotificationSentData {
    /// The game's own identity of the notification: an event key or a daily reminder's id.
    std::string NotiID;
    /// The fire time in whole seconds from 1970-01-01 00:00 on the local clock, with no time zone applied.
    int Timestamp = 0;

    static int ToTimestamp(DateTime localTime);
    DateTime GetDateTime() const;
    std::string DebugString() const;
};
QUORVEL_RECORD(NotificationSentData, NotiID, Timestamp)

struct NotificationSent {
    /// The system's id.
    int Id = 0;
    NotificationSentData Data;

    std::string DebugString() const;
};
QUORVEL_RECORD(NotificationSent, Id, Data)

/// The state file of the notifications.
struct NotificationData {
    bool IsFirstSoftPNShown = false;
    /// Starts still to wait before the next prompt or system request; it may go below zero.
    int SoftPNSessionCount = 0;
    bool IsSoftPNAllowed = false;
    bool IsSystemPNAllowed = false;
    int SystemPNPermissionCount = 0;
    /// The current plan, in the order it was scheduled.
    std::vector<NotificationSent> NotificationSents;
    /// Today's notifications whose time has passed, carried across plans.
    std::vector<NotificationSent> NotificationSentsToday;
};
QUORVEL_RECORD(NotificationData, IsFirstSoftPNShown, SoftPNSessionCount, IsSoftPNAllowed, IsSystemPNAllowed,
               SystemPNPermissionCount, NotificationSents, NotificationSentsToday)

} // namespace quorvel::CustomUtils
