#include "server/ServiceManager.h"

#include <systemd/sd-daemon.h>

#include <string>

namespace quorvel::server::service {

void Notify(std::string_view state)
{
    // The environment is kept, so that a reload or a stop is heard as well as the start.
    sd_notify(0, std::string(state).c_str());
}

} // namespace quorvel::server::service
