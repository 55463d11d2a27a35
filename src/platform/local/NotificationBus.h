#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sd_bus;

namespace quorvel {

/// A connection to the desktop's notification service over the session bus.
class NotificationBus {
public:
    /// What the service reported of a notification that it showed.
    struct Signal {
        enum class Kind { Clicked, Closed };
        Kind kind;
        std::uint32_t serverId;
    };

    /// The session's bus, or the one at `address` ("unix:path=..."). Nothing when there is no bus, or no notification
    /// service on it; `why` then says so.
    static std::unique_ptr<NotificationBus> Connect(const std::optional<std::string>& address, std::string& why);
    ~NotificationBus();
    NotificationBus(const NotificationBus&) = delete;
    NotificationBus& operator=(const NotificationBus&) = delete;

    /// The service's id of what it shows; nothing when it refused, with `why`.
    std::optional<std::uint32_t> Show(const std::string& title, const std::string& text, std::string& why);
    void Close(std::uint32_t serverId);
    /// Whatever has arrived, without waiting.
    std::vector<Signal> TakeSignals();
    /// Waits up to `microseconds` for something to arrive.
    void Wait(std::uint64_t microseconds);

private:
    explicit NotificationBus(sd_bus* bus);

    sd_bus* bus;
    std::vector<Signal> arrived;
};

} // namespace quorvel
