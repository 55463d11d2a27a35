/*
 * Asks a time server for the time with a single UDP packet, and turns the answer into a date and
 * time at UTC-5. LookUp finds the address, Exchange sends the request and receives the answer into
 * the same buffer, and BigEndianAt reads the numbers out of it. A failed lookup throws, while a
 * failed exchange travels back as an Error that GetNetworkTime logs.
 */
#include "utils/general/NetworkTime.h"

#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "platform/Addresses.h"

#include <fmt/format.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>

namespace quorvel::Utils {
namespace {

constexpr std::uint16_t NtpPort = 123;
// Version 3 and client mode 3 share the byte: 3 << 3 | 3.
constexpr std::uint8_t VersionThreeClient = 27;
constexpr std::size_t TransmitTimeAt = 40;
constexpr timeval Patience{.tv_sec = 3};

using Packet = std::array<std::uint8_t, 48>;
using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

AddressList LookUp(const std::string& server, std::uint16_t port)
{
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (const int error = getaddrinfo(server.c_str(), std::to_string(port).c_str(), &wanted, &found))
        throw std::runtime_error(fmt::format("Cannot look up {}: {}", server, gai_strerror(error)));
    return {found, freeaddrinfo};
}

Result<Packet> Exchange(const addrinfo& server)
{
    Packet packet{VersionThreeClient};
    const int link = socket(server.ai_family, server.ai_socktype | SOCK_CLOEXEC, 0);
    // Stops at the first call that fails, so errno still tells why. On a datagram socket, connect
    // sends nothing: it only sets the peer for send and recv.
    const bool asked = link >= 0 && setsockopt(link, SOL_SOCKET, SO_RCVTIMEO, &Patience, sizeof Patience) == 0 &&
                       connect(link, server.ai_addr, server.ai_addrlen) == 0 &&
                       send(link, packet.data(), packet.size(), 0) >= 0;
    const ssize_t received = asked ? recv(link, packet.data(), packet.size(), 0) : -1;
    // Read before close, which may change errno. A receive that runs out of time reports EAGAIN,
    // whose own text would not mention a timeout.
    const int reason = errno == EAGAIN ? ETIMEDOUT : errno;
    if (link >= 0)
        close(link);

    if (received < 0)
        return Error{std::strerror(reason)};
    if (received < std::ssize(packet))
        return Error{"The time server's answer is cut short"};
    return packet;
}

// Collects in 64 bits, so a set top bit does not make the number negative.
std::int64_t BigEndianAt(const Packet& packet, std::size_t offset)
{
    std::int64_t value = 0;
    for (std::size_t byte = 0; byte < 4; ++byte)
        value = value << 8 | packet[offset + byte];
    return value;
}

} // namespace

DateTime GetNetworkTime()
{
    return GetNetworkTime(Addresses::Load().TimeServer, NtpPort);
}

DateTime GetNetworkTime(const std::string& server, std::uint16_t port)
{
    // The address list lives until the end of this statement, so it outlasts the exchange. Only
    // its first entry is tried.
    const Result<Packet> answer = Exchange(*LookUp(server, port));
    if (!answer) {
        Log::Info(answer.Message());
        return {};
    }

    const DateTime now = Time::UtcNow();
    // Only the difference counts here, so a wrong device clock does little harm. A device at UTC+2
    // stores -7.
    Preferences::SetInt(USER_TIME_ZONE, -5 - (Time::ToLocal(now) - now).Hours());

    // Four bytes of seconds, then four of fractions in units of 1/2^32 second: 0x80000000 * 1000
    // >> 32 is 500 milliseconds.
    const std::int64_t milliseconds =
        BigEndianAt(*answer, TransmitTimeAt) * 1000 + (BigEndianAt(*answer, TransmitTimeAt + 4) * 1000 >> 32);
    return DateTime(1900, 1, 1) + TimeSpan::FromMilliseconds(milliseconds - GMTMinus5OffsetMiliseconds);
}

} // namespace quorvel::Utils
