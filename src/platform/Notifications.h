#pragma once

#include "engine/core/DateTime.h"

#include <map>
#include <optional>
#include <string>

namespace quorvel {

/// The permission to post, as the system reports it.
enum class NotificationPermission { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending, Blocked };

/// What the system knows of a scheduled notification.
enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

/// One notification to show at a local date and time.
struct PlannedNotification {
    std::string title;
    std::string text;
    DateTime fireTime;
    std::string channel;
};

/// The system's own version fields, by name ("RELEASE", "SDK_INT", ...).
struct SystemVersionFields {
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, int, std::less<>> numbers;
};

/// The local notifications of the game. The default is a system with no notification service: it schedules nothing,
/// needs no permission, and answers every request at once with a refusal.
class Notifications {
public:
    virtual ~Notifications() = default;

    virtual void RegisterChannel(const NotificationChannel& channel) {}
    /// The system's id of the new notification, unique and stable across runs; -1 when nothing was scheduled.
    virtual int Schedule(const PlannedNotification& notification) { return -1; }
    virtual NotificationStatus Status(int id) const { return NotificationStatus::Unavailable; }
    virtual void Cancel(int id) {}
    /// The scheduled ones, and those still shown.
    virtual void CancelAll() {}
    /// The id of the notification whose click started or reached this run; -1 for none.
    virtual int OpenedBy() const { return -1; }

    virtual NotificationPermission Permission() const { return permission; }
    /// Moves the permission to pending, and then, in a later frame, to its answer. Every request gets one.
    virtual void RequestPermission() { permission = NotificationPermission::Denied; }

    /// Nothing when the system cannot tell.
    virtual std::optional<SystemVersionFields> SystemVersion() const { return std::nullopt; }

    /// Once a frame, with the local time: shows what falls due and takes in what was clicked.
    virtual void Update(DateTime now) {}

private:
    NotificationPermission permission = NotificationPermission::NotRequested;
};

} // namespace quorvel
