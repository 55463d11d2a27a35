/*
 * Carries notification ids between processes as short text datagrams, such as "due 7" or "open 7",
 * over a Unix socket file in the data folder. The listening side binds the file once and is then
 * polled without blocking; the sending side opens a socket for a single message and closes it
 * again. Both build the address from the folder alone, so they need no other arrangement to meet.
 */
#include "platform/local/NotifySocket.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

namespace quorvel {
namespace {

std::optional<sockaddr_un> AddressOf(const std::filesystem::path& file)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = file.string();
    // The terminating zero must fit as well: where sun_path has 108 bytes, as on Linux, the
    // longest path is 107.
    if (text.size() >= sizeof(address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

} // namespace

NotifySocket::NotifySocket(const std::filesystem::path& dataDir) : path(dataDir / FileName)
{
    const std::optional<sockaddr_un> address = AddressOf(path);
    if (!address) {
        Log::Warning(
            "Notifications: the data folder's path is too long for its socket; a click reaches no running game");
        return;
    }
    descriptor = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // bind refuses a path that exists, even when nobody listens there any more.
    unlink(path.c_str());
    if (descriptor < 0 || bind(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof(sockaddr_un)) != 0) {
        Log::Warning(fmt::format("Notifications: cannot listen on {}: {}", path.string(), std::strerror(errno)));
        if (descriptor >= 0)
            close(descriptor);
        descriptor = -1;
    }
}

NotifySocket::~NotifySocket()
{
    if (descriptor < 0)
        return;
    close(descriptor);
    unlink(path.c_str());
}

std::vector<NotifySocket::Message> NotifySocket::Take()
{
    std::vector<Message> messages;
    if (descriptor < 0)
        return messages;
    char buffer[64];
    for (;;) {
        const ssize_t size = recv(descriptor, buffer, sizeof buffer, 0);
        // An empty queue makes recv fail at once on this non-blocking socket, which ends the loop,
        // as would a real error.
        if (size < 0)
            break;
        if (std::optional<Message> message = Parse(std::string_view(buffer, size)))
            messages.push_back(*message);
    }
    return messages;
}

std::optional<NotifySocket::Message> NotifySocket::Parse(std::string_view text)
{
    Message message{};
    if (text.starts_with("due "))
        message.kind = Message::Kind::Due;
    else if (text.starts_with("open "))
        message.kind = Message::Kind::Open;
    else
        return std::nullopt;
    text.remove_prefix(text.find(' ') + 1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), message.id);
    // The number must fill the rest of the text: "due 7x" stops early, "due " has no digits, and
    // "open -3" parses but is below 1, so none of them yields a message.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || message.id < 1)
        return std::nullopt;
    return message;
}

bool NotifySocket::Send(const std::filesystem::path& dataDir, Message message)
{
    const std::optional<sockaddr_un> address = AddressOf(dataDir / FileName);
    if (!address)
        return false;
    const int out = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (out < 0)
        return false;
    const std::string text = fmt::format("{} {}", message.kind == Message::Kind::Due ? "due" : "open", message.id);
    // A socket file left behind without a listener refuses the datagram, so the file's mere
    // existence does not count as a running game.
    const bool sent = sendto(out, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&*address),
                             sizeof(sockaddr_un)) == static_cast<ssize_t>(text.size());
    close(out);
    return sent;
}

} // namespace quorvel
