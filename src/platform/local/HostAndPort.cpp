/*
 * Splits an authority into host and port at its last colon, or after the closing bracket when the
 * host is written in brackets.
 */
#include "platform/local/HostAndPort.h"

namespace quorvel {

Result<HostAndPort> HostAndPort::Read(std::string_view authority, bool secure)
{
    if (authority.empty() || authority.find_first_of("@ \t\r\n") != std::string_view::npos)
        return Error{"names no host"};
    HostAndPort read;
    std::size_t colon = authority.rfind(':');
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return Error{"has a broken host"};
        read.host = std::string(authority.substr(1, close - 1));
        // A port counts only right after the bracket: "[v6]:8080" closes at 3 and has its colon at
        // 4, which gives host "v6" and port "8080".
        colon = close + 1 < authority.size() && authority[close + 1] == ':' ? close + 1 : std::string_view::npos;
    } else {
        read.host = std::string(authority.substr(0, colon));
    }
    read.port = colon == std::string_view::npos ? (secure ? "443" : "80") : std::string(authority.substr(colon + 1));
    // "host:" fails here with an empty port; the scheme's own port stands in only when there is no
    // colon.
    if (read.host.empty() || read.port.empty() || read.port.find_first_not_of("0123456789") != std::string::npos)
        return Error{"has a broken host or port"};
    return read;
}

} // namespace quorvel
