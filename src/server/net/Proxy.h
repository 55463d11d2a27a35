#pragma once

#include "engine/core/Result.h"

#include <boost/asio/ip/address.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <span>

// The PROXY protocol's version 2 header, which a trusted proxy (a load balancer in front of several instances) sends
// before a connection's first byte, so that the limits count the player's own address rather than the proxy's.

namespace quorvel::server::net {

/// The header's fixed part: its signature, version and command, family, and the length of the rest.
inline constexpr std::size_t ProxyFixedBytes = 16;

/// The length of what follows the fixed part, or why this is no header of version 2.
Result<std::size_t> ProxyRestBytes(std::span<const unsigned char, ProxyFixedBytes> fixed);

/// The connection's source: the player's address, or nothing for a connection of the proxy's own (its health checks,
/// sent as LOCAL) or of a family without one.
Result<std::optional<boost::asio::ip::address>> ProxySource(std::span<const unsigned char, ProxyFixedBytes> fixed,
                                                            std::span<const unsigned char> rest);

} // namespace quorvel::server::net
