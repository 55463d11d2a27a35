#pragma once

#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "engine/data/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What travels between the game and quorvel-server, over a socket or within the process: the same bytes either way.
//
// A client sends Requests. The server sends Answers, one for each request, and Events for the client's listeners.
// Both are JSON text, one frame each.

namespace quorvel::wire {

/// The limits that every frame is held to, on both sides. Anything larger is refused before it is read.
struct Limits {
    static constexpr std::size_t FrameBytes = 256 * 1024;
    static constexpr std::size_t TextBytes = 64 * 1024;
    static constexpr std::size_t KeyBytes = 128;
    static constexpr std::size_t Items = 100;
};

struct Request {
    /// The sender's own number, unique on its connection, that pairs the answer with the request.
    std::uint64_t Id = 0;
    std::string Operation;
    /// Given by the sender to every request that changes something. The server keeps it with the answer, so that a
    /// request sent again after a lost answer gets the same answer and changes nothing twice.
    std::string WriteId;
    Json Body;
};
QUORVEL_RECORD(Request, Id, Operation, WriteId, Body)

/// Why the server refused a request: the code and the message that the game's callers expect.
struct Fault {
    int Code = 0;
    std::string Message;
};
QUORVEL_RECORD(Fault, Code, Message)

struct Answer {
    std::uint64_t Id = 0;
    std::optional<Fault> Error;
    Json Body;
};
QUORVEL_RECORD(Answer, Id, Error, Body)

/// Something that a listener of this connection asked to hear of.
struct Event {
    std::string Channel;
    Json Body;
};
QUORVEL_RECORD(Event, Channel, Body)

/// One frame from the server: an answer or an event.
struct ServerFrame {
    std::optional<wire::Answer> Answer;
    std::optional<wire::Event> Event;
};
QUORVEL_RECORD(ServerFrame, Answer, Event)

std::string Encode(const Request& request);
std::string Encode(const Answer& answer);
std::string Encode(const Event& event);

/// Bytes from outside: too large, broken, too deep or of the wrong shape give an error, never a throw.
/// The `Id` of a frame that may not be a request at all, read as far as the frame goes: too large (its beginning),
/// broken past its `Id`, or nested too deep after it. Nothing when the frame gives no whole number there.
std::optional<std::uint64_t> RequestIdOf(std::string_view frame);
Result<Request> DecodeRequest(std::string_view frame);
Result<ServerFrame> DecodeServerFrame(std::string_view frame);
/// An event frame that could not be decoded (too large, say), as an event that tells its listener why: the server
/// writes the channel and the listener's id at the head of the frame, where they can still be read. Nothing for a
/// frame whose head is not so.
std::optional<Event> UnreadEvent(std::string_view frame, std::string_view why);

} // namespace quorvel::wire
