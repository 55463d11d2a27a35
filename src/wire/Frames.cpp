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

} // namespace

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
    if (decoded && decoded->Answer.has_value() == decoded->Event.has_value())
        return Error{"A frame from the server holds neither an answer nor an event"};
    return decoded;
}

std::optional<Event> UnreadEvent(std::string_view frame, std::string_view why)
{
    constexpr std::string_view Head = R"({"Answer":null,"Event":{"Channel":")";
    constexpr std::string_view Listener = R"(","Body":{"ListenerId":)";
    if (!frame.starts_with(Head))
        return std::nullopt;
    frame.remove_prefix(Head.size());
    const std::size_t end = frame.find('"');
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
    return Event{.Channel = channel,
                 .Body = Json(Json::Object{{"ListenerId", Json(std::int64_t(id))}, {"Error", Json(std::string(why))}})};
}

} // namespace quorvel::wire
