/*
 * Answers each request one frame later with an error body and a ConnectionFailed fault, whatever
 * the request holds.
 */
#include "platform/Backend.h"

#include "engine/core/MainThread.h"

namespace quorvel {

void Backend::Send(const Lifetime& owner, std::string_view, wire::Effect, Json, RawReply reply)
{
    PostToNextFrame(owner, [reply = std::move(reply)] {
        reply(Error{"no backend"}, wire::Errors::Make(wire::Errors::ConnectionFailed, "There is no backend"));
    });
}

} // namespace quorvel
