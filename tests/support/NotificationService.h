#pragma once

#include "support/TempFolder.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel {

/// A session bus of the test's own, with a notification service on it that records what it was asked to show and
/// clicks on request; and stand-ins for the service manager's two commands, which log what they were asked.
class NotificationService {
public:
    struct Shown {
        std::uint32_t serverId;
        std::string title;
        std::string body;
    };

    /// Skips the test (GTEST_SKIP in the caller, after `IsReady`) when dbus-daemon is missing.
    NotificationService();
    ~NotificationService();
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    bool IsReady() const { return !address.empty(); }
    const std::string& Address() const { return address; }

    std::vector<Shown> Received() const;
    std::vector<std::uint32_t> ClosedIds() const;
    /// As the player would: the service says that its default action was invoked.
    void Click(std::uint32_t serverId);

    /// Stand-ins for systemd-run and systemctl: each call appends its arguments to a log, one a line, and a blank line.
    std::filesystem::path SystemdRun() const { return folder.Path() / "systemd-run"; }
    std::filesystem::path Systemctl() const { return folder.Path() / "systemctl"; }
    /// Every call so far, each as its arguments.
    std::vector<std::vector<std::string>> Calls(const std::filesystem::path& standIn) const;

private:
    void Serve();

    TempFolder folder;
    pid_t daemon = -1;
    std::string address;
    std::thread server;
    std::atomic<bool> stopping = false;
    mutable std::mutex mutex;
    std::vector<Shown> received;
    std::vector<std::uint32_t> closed;
    std::vector<std::uint32_t> clicks;
};

} // namespace quorvel
