#pragma once

#include <string_view>

/// What quorvel-server tells the service manager that started it, through the socket that NOTIFY_SOCKET names:
/// "READY=1" once it serves, "RELOADING=1" while it reads its certificate again, "STOPPING=1" as it goes away. Nothing
/// happens when no service manager listens.
namespace quorvel::server::service {

void Notify(std::string_view state);

} // namespace quorvel::server::service
