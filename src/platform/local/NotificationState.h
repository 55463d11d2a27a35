#pragma once

#include "engine/data/Record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

struct PlannedDesktopNotification {
    int Id = 0;
    std::string Title;
    std::string Text;
    /// On the local clock, "yyyy-MM-dd HH:mm:ss".
    std::string FireTime;
};
QUORVEL_RECORD(PlannedDesktopNotification, Id, Title, Text, FireTime)

/// What the notification service showed, with the id it gave, so that a later run can take it away.
struct ShownDesktopNotification {
    int Id = 0;
    std::int64_t ServerId = 0;
};
QUORVEL_RECORD(ShownDesktopNotification, Id, ServerId)

/// What the desktop's notifications keep in the data folder, for the game and for the program that its timers run.
struct DesktopNotificationState {
    static constexpr const char* FileName = "notifications/desktop.json";

    /// Ids are never used twice on one data folder.
    int NextId = 1;
    bool Granted = false;
    std::vector<PlannedDesktopNotification> Planned;
    std::vector<ShownDesktopNotification> Shown;
};
QUORVEL_RECORD(DesktopNotificationState, NextId, Granted, Planned, Shown)

} // namespace quorvel
