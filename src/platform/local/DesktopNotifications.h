#pragma once

#include "platform/Notifications.h"
#include "platform/local/NotificationBus.h"
#include "platform/local/NotificationState.h"
#include "platform/local/NotificationTimers.h"
#include "platform/local/NotifySocket.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quorvel {

/// The desktop's notifications: shown by its notification service over the session bus while the game runs, and by
/// a user timer each while it is closed. Without a notification service, planned notifications are kept, logged and
/// skipped; without a service manager, they show only while the game runs. The desktop asks for permission as a
/// phone does, and grants it.
class DesktopNotifications : public Notifications {
public:
    struct Options {
        /// Absolute.
        std::filesystem::path dataDir;
        /// The session's bus when none is given.
        std::optional<std::string> busAddress;
        /// No bus at all: a run that must never reach the desktop's.
        bool withoutBus = false;
        /// Nothing where the user has no service manager.
        std::optional<NotificationTimers::Programs> timers;
        /// The notification whose click started this run.
        int openedBy = -1;
    };

    /// The level of the system as the notification layer counts it: posting asks for the user's consent.
    static constexpr int AsksPermissionLevel = 33;

    explicit DesktopNotifications(Options options);
    ~DesktopNotifications() override;

    /// Whether the user's service manager can take timers: its private socket is there.
    static bool HasUserServiceManager();

    int Schedule(const PlannedNotification& notification) override;
    NotificationStatus Status(int id) const override;
    void Cancel(int id) override;
    void CancelAll() override;
    int OpenedBy() const override { return openedBy; }
    NotificationPermission Permission() const override;
    void RequestPermission() override;
    std::optional<SystemVersionFields> SystemVersion() const override;
    void Update(DateTime now) override;

    /// For tests: until the timers' commands queued so far have run.
    void FlushTimers();

private:
    void Load() const;
    void ShowNow(int id);
    NotificationBus* Bus();
    void MarkChanged()
    {
        changed = true;
        plannedChanged = true;
    }

    Options options;
    mutable std::optional<DesktopNotificationState> state;
    std::unique_ptr<NotificationTimers> timers;
    std::unique_ptr<NotifySocket> socket;
    std::unique_ptr<NotificationBus> bus;
    bool busTried = false;
    bool pending = false;
    bool changed = false;
    bool plannedChanged = false;
    /// Of the planned fire times, so that a frame with nothing due reads none of them.
    std::optional<DateTime> earliest;
    std::optional<DateTime> lastPoll;
    int openedBy = -1;
};

} // namespace quorvel
