#pragma once

#include <chrono>
#include <optional>
#include <string_view>

/// What quorvel-server tells the service manager that started it, through the socket that NOTIFY_SOCKET names:
/// "READY=1" once it serves, "RELOADING=1" while it reads its settings again, "STOPPING=1" as it goes away, and
/// "WATCHDOG=1" while it is well. Nothing
/// happens when no service manager listens.
namespace quorvel::server::service {

void Notify(std::string_view state);

/// How often the service manager's watchdog wants to hear "WATCHDOG=1", when it watches this process.
std::optional<std::chrono::microseconds> WatchdogInterval();

} // namespace quorvel::server::service
