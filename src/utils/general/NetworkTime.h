#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>

namespace quorvel::Utils {

/// The preferences key under which GetNetworkTime notes how many hours UTC-5 is ahead of the device.
inline constexpr char USER_TIME_ZONE[] = "USER_TIME_ZONE";
inline constexpr std::int64_t GMTMinus5OffsetMiliseconds = 18'000'000;

/// Asks a time server for the time at UTC-5, and blocks for up to three seconds. With no answer it logs why and gives
/// the earliest date; a name that cannot be looked up throws std::runtime_error.
DateTime GetNetworkTime();
DateTime GetNetworkTime(const std::string& server, std::uint16_t port);

} // namespace quorvel::Utils
