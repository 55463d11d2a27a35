#include "server/ServiceManager.h"

#include <systemd/sd-daemon.h>

#include <cstdint>
#include <string>

namespace quorvel::server::service {

void Notify(std::string_view state)
{
    // The environment is kept, so that a reload or a stop is heard as well as the start.
    sd_notify(0, std::string(state).c_str());
}

std::optional<std::chrono::microseconds> WatchdogInterval()
{
    std::uint64_t microseconds = 0;
    if (sd_watchdog_enabled(0, &microseconds) <= 0 || microseconds == 0)
        return std::nullopt;
    return std::chrono::microseconds(microseconds);
}

} // namespace quorvel::server::service
