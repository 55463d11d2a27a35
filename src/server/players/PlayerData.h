#pragma once

#include <cstdint>
#include <string>

namespace quorvel::server {

class Api;

/// User data, title data, statistics and the server functions.
void ServePlayerData(Api& api);

/// The month that a monthly statistic of `milliseconds` (UTC) counts in: "2027-01".
std::string MonthOf(std::int64_t milliseconds);

} // namespace quorvel::server
