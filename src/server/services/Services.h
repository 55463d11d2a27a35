#pragma once

namespace quorvel::server {

class Api;

/// The remote values, the analytics intake, the registration of devices, the players' feedback and the country
/// lookup.
void ServeServices(Api& api);

} // namespace quorvel::server
