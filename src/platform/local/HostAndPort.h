#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace quorvel {

/// Where the authority of a web address points: "host", "host:port" or "[v6 host]:port". Without a port it is the
/// scheme's own, 443 when secure and 80 otherwise.
struct HostAndPort {
    std::string host;
    std::string port;

    /// Fails, saying in a few words what is wrong ("names no host"), for an empty authority, one that holds a user, a
    /// space or a line break, and one whose host or port is broken.
    static Result<HostAndPort> Read(std::string_view authority, bool secure);
};

} // namespace quorvel
