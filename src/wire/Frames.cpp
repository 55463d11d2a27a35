#include "wire/Frames.h"

#include "wire/Errors.h"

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

} // namespace quorvel::wire
