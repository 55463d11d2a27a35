#include "platform/RealtimeDatabase.h"

#include "engine/core/MainThread.h"

namespace quorvel {

void RealtimeDatabase::ReadOnce(const Lifetime& owner, const std::string&, Reply reply)
{
    Answer(owner, std::move(reply), Json{});
}

void RealtimeDatabase::Answer(const Lifetime& owner, Reply reply, Result<Json> node)
{
    PostToNextFrame(owner, [reply = std::move(reply), node = std::move(node)] { reply(node); });
}

} // namespace quorvel
