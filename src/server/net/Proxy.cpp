/*
 * Reads a proxy's header in two steps: ProxyRestBytes checks the fixed bytes and tells how many
 * more belong to the header, then ProxySource takes both parts and picks out the source address.
 * ProxySource does not check the signature or the length field again, so it needs a fixed part
 * that ProxyRestBytes has accepted. Neither keeps any state.
 */
#include "server/net/Proxy.h"

#include <algorithm>
#include <cstring>

namespace quorvel::server::net {
namespace {

constexpr std::array<unsigned char, 12> Signature{0x0D, 0x0A, 0x0D, 0x0A, 0x00, 0x0D,
                                                  0x0A, 0x51, 0x55, 0x49, 0x54, 0x0A};
constexpr unsigned char Local = 0x20;
constexpr unsigned char Proxied = 0x21;
constexpr unsigned char Tcp4 = 0x11;
// The same value as Proxied, without a clash: that one is compared with byte 12, this one with
// byte 13.
constexpr unsigned char Tcp6 = 0x21;
/// Larger than any header a proxy sends with its few extensions.
constexpr std::size_t MostRestBytes = 1024;

} // namespace

Result<std::size_t> ProxyRestBytes(std::span<const unsigned char, ProxyFixedBytes> fixed)
{
    if (!std::equal(Signature.begin(), Signature.end(), fixed.begin()))
        return Error{"no PROXY protocol header from a trusted proxy"};
    if (fixed[12] != Local && fixed[12] != Proxied)
        return Error{"a PROXY protocol header of another version or command"};
    // The length is big-endian: bytes 0x01 and 0x02 give 256 + 2 = 258. Zero is accepted.
    const std::size_t rest = std::size_t(fixed[14]) << 8 | fixed[15];
    if (rest > MostRestBytes)
        return Error{"a PROXY protocol header too long"};
    return rest;
}

Result<std::optional<boost::asio::ip::address>> ProxySource(std::span<const unsigned char, ProxyFixedBytes> fixed,
                                                            std::span<const unsigned char> rest)
{
    using Address = std::optional<boost::asio::ip::address>;
    if (fixed[12] == Local)
        return Address{};
    // Two addresses of 4 bytes and two ports of 2 make 12, the source first. Bytes beyond them are
    // ignored.
    if (fixed[13] == Tcp4) {
        if (rest.size() < 12)
            return Error{"a PROXY protocol header too short for its addresses"};
        boost::asio::ip::address_v4::bytes_type source{};
        std::copy_n(rest.begin(), source.size(), source.begin());
        return Address{boost::asio::ip::address_v4(source)};
    }
    if (fixed[13] == Tcp6) {
        if (rest.size() < 36)
            return Error{"a PROXY protocol header too short for its addresses"};
        boost::asio::ip::address_v6::bytes_type source{};
        std::copy_n(rest.begin(), source.size(), source.begin());
        // An IPv4 address mapped into IPv6 is unwrapped, so that one client compares equal in
        // either form.
        const boost::asio::ip::address_v6 six(source);
        return Address{six.is_v4_mapped()
                           ? boost::asio::ip::address(boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, six))
                           : boost::asio::ip::address(six)};
    }
    // Another family (a Unix socket, or none): the proxy's own address stands.
    return Address{};
}

} // namespace quorvel::server::net
