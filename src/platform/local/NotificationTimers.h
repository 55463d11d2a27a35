#pragma once

#include "engine/core/DateTime.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel {

/// A user timer for each planned notification, made with `systemd-run --user` and stopped with `systemctl --user`, so
/// that it fires while the game is closed. The commands run in order on a thread of their own, so that a plan of
/// many never holds up a frame.
class NotificationTimers {
public:
    struct Programs {
        std::string systemdRun = "systemd-run";
        std::string systemctl = "systemctl";
        /// What a timer runs: `notifier --data-dir DIR ID`.
        std::filesystem::path notifier;
    };

    NotificationTimers(Programs programs, std::filesystem::path dataDir);
    /// Runs what is still queued first.
    ~NotificationTimers();
    NotificationTimers(const NotificationTimers&) = delete;
    NotificationTimers& operator=(const NotificationTimers&) = delete;

    void Start(int id, DateTime fireTime);
    void Stop(int id);
    /// Until every command queued so far has run.
    void Flush();

    /// "quorvel-notify-" + the data folder escaped as a unit name's path + "-" + the id; a folder whose escaped path
    /// would make the name too long is named by a hash of its path instead.
    static std::string UnitName(const std::filesystem::path& dataDir, int id);
    /// A path as a unit name's part: the slashes at either end dropped, the others "-", and every byte but ASCII
    /// letters, digits, ":", "_" and a "." that does not lead written as "\xNN".
    static std::string EscapePath(const std::filesystem::path& path);
    /// "yyyy-MM-dd HH:mm:ss", on the local clock, as a calendar event.
    static std::string OnCalendar(DateTime fireTime);

private:
    void Queue(std::vector<std::string> command);
    void Work();

    Programs programs;
    std::filesystem::path dataDir;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::vector<std::string>> queued;
    bool running = false;
    bool stopping = false;
    std::thread worker;
};

} // namespace quorvel
