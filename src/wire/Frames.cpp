/*
 * Converts requests, answers and events to JSON text and back. A request travels bare, while
 * answers and events are wrapped in a ServerFrame with the other member left empty, which is what
 * DecodeServerFrame checks for. Both decoders go through Decode, which applies the size limit
 * before parsing. RequestIdOf and UnreadEvent work on the raw text instead, to recover whom to
 * answer or notify from a frame that did not decode.
 */
#include "wire/Frames.h"

#include "wire/Errors.h"

#include <charconv>

namespace quorvel::wire {

std::string Encode(const Request& request)
{
    return ToJson(request);
}

std::string Encode(const Answer& answer)
{
    return ToJson(ServerFrame{.Answer = answer});
}

std::string Encode(const Event& event)
{
    return ToJson(ServerFrame{.Event = event});
}

namespace {

template <class T>
Result<T> Decode(std::string_view frame)
{
    if (frame.size() > Limits::FrameBytes)
        return Error{"The frame is larger than " + std::to_string(Limits::FrameBytes) + " bytes"};
    return FromJson<T>(frame);
}

bool OneOf(char character, std::string_view set)
{
    return set.find(character) != std::string_view::npos;
}

} // namespace

std::optional<std::uint64_t> RequestIdOf(std::string_view frame)
{
    // A scan of the outer object's members, keeping nothing: a value of any depth is passed over with a count of the
    // brackets open, never by recursion, and what lies after the `Id` is never looked at.
    std::size_t at = 0;
    const auto space = [&] {
        while (at < frame.size() && OneOf(frame[at], " \t\r\n"))
            ++at;
    };
    // Expects `at` on the opening quote and leaves it just past the closing one. The text is
    // handed back raw, with its escapes unresolved; false means the frame ended inside the string.
    const auto text = [&](std::string_view* read) {
        const std::size_t start = ++at;
        for (; at < frame.size(); ++at) {
            if (frame[at] == '\\') {
                // Together with the loop's own step this passes over the escaped character, so \"
                // does not end the string.
                ++at;
            } else if (frame[at] == '"') {
                if (read)
                    *read = frame.substr(start, at - start);
                ++at;
                return true;
            }
        }
        return false;
    };
    // Passes over one value. For [1,{"a":2}] `open` goes 1, 2, 1, 0 and the loop stops after the
    // last bracket. Brackets are only counted, not matched by kind, so this does not validate the
    // value.
    const auto skip = [&] {
        std::size_t open = 0;
        do {
            space();
            if (at >= frame.size())
                return false;
            const char next = frame[at];
            if (next == '"') {
                if (!text(nullptr))
                    return false;
            } else if (next == '{' || next == '[') {
                ++open;
                ++at;
            } else if (next == '}' || next == ']' || next == ',' || next == ':') {
                // A separator or closing bracket with nothing open means that the value is
                // missing.
                if (open == 0)
                    return false;
                if (next == '}' || next == ']')
                    --open;
                ++at;
            } else {
                // Numbers and words such as true. The first character is never in the set here, so
                // each pass moves forward.
                while (at < frame.size() && !OneOf(frame[at], ",:[]{}\" \t\r\n"))
                    ++at;
            }
        } while (open > 0);
        return true;
    };
    space();
    if (at >= frame.size() || frame[at] != '{')
        return std::nullopt;
    ++at;
    for (;;) {
        space();
        std::string_view key;
        if (at >= frame.size() || frame[at] != '"' || !text(&key))
            return std::nullopt;
        space();
        if (at >= frame.size() || frame[at] != ':')
            return std::nullopt;
        ++at;
        space();
        if (key == "Id") {
            std::uint64_t id = 0;
            const char* end = frame.data() + frame.size();
            const auto [past, error] = std::from_chars(frame.data() + at, end, id);
            // The number must be followed by a separator or the end of the frame: 12 is taken,
            // 12.5 is refused, and so are a minus sign and a value too large for 64 bits.
            if (error != std::errc() || (past != end && !OneOf(*past, ",} \t\r\n")))
                return std::nullopt;
            return id;
        }
        if (!skip())
            return std::nullopt;
        space();
        // A closing brace lands here too: the object ended without an `Id`.
        if (at >= frame.size() || frame[at] != ',')
            return std::nullopt;
        ++at;
    }
}

Result<Request> DecodeRequest(std::string_view frame)
{
    Result<Request> request = Decode<Request>(frame);
    if (request && (request->Operation.empty() || request->Operation.size() > Limits::KeyBytes))
        return Error{"The request names no operation"};
    return request;
}

Result<ServerFrame> DecodeServerFrame(std::string_view frame)
{
    Result<ServerFrame> decoded = Decode<ServerFrame>(frame);
    // Equal flags mean both or neither are present; exactly one is required.
    if (decoded && decoded->Answer.has_value() == decoded->Event.has_value())
        return Error{"A frame from the server holds neither an answer nor an event"};
    return decoded;
}

std::optional<Event> UnreadEvent(std::string_view frame, std::string_view why)
{
    // These two pieces must match byte for byte what Encode writes for an event, so they depend on
    // the member order of ServerFrame and Event and on `ListenerId` coming first in the body.
    constexpr std::string_view Head = R"({"Answer":null,"Event":{"Channel":")";
    constexpr std::string_view Listener = R"(","Body":{"ListenerId":)";
    if (!frame.starts_with(Head))
        return std::nullopt;
    frame.remove_prefix(Head.size());
    const std::size_t end = frame.find('"');
    // An empty or overlong channel is refused, as is one whose closing quote was cut off.
    if (end == std::string_view::npos || end == 0 || end > Limits::KeyBytes)
        return std::nullopt;
    const std::string channel(frame.substr(0, end));
    frame.remove_prefix(end);
    if (!frame.starts_with(Listener))
        return std::nullopt;
    frame.remove_prefix(Listener.size());
    std::uint64_t id = 0;
    const auto [stop, error] = std::from_chars(frame.data(), frame.data() + frame.size(), id);
    if (error != std::errc{} || stop == frame.data() || id == 0)
        return std::nullopt;
    // The original body is dropped: a frame for channel "news" and listener 7 becomes an event on
    // "news" with only `ListenerId` 7 and the reason as `Error`.
    return Event{.Channel = channel,
                 .Body = Json(Json::Object{{"ListenerId", Json(std::int64_t(id))}, {"Error", Json(std::string(why))}})};
}

} // namespace quorvel::wire
