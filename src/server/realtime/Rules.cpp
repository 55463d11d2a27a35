#include "server/realtime/Rules.h"

#include "server/realtime/Places.h"

#include <fmt/format.h>

namespace quorvel::server::realtime {

namespace {

wire::Fault Refused(const Path& path, std::string_view why)
{
    return wire::Errors::Make(wire::Errors::Forbidden, fmt::format("Permission denied at {}: {}", path.Text(), why));
}

/// Whether the value holds the server's clock placeholder and nothing else.
bool IsServerTimestamp(const Json& value)
{
    return value == wire::realtime::ServerTimestamp();
}

/// A player's own record.
Refusal MayWriteUser(std::string_view player, const RecordWrite& write)
{
    if (write.record.Keys().at(1) != player)
        return Refused(write.record, "another player's record");
    return {};
}

/// The clock record takes the placeholder only, so that what it holds is always the server's time.
Refusal MayWriteServerTime(const RecordWrite& write)
{
    if (!IsServerTimestamp(write.after))
        return Refused(write.record, "only the server's clock may be written here");
    return {};
}

} // namespace

Refusal MayRead(std::string_view player, const Path& path, Facts& /*facts*/)
{
    if (player.empty())
        return Refused(path, "not signed in");
    if (!RecordOf(path) && !IsAboveRecords(path))
        return Refused(path, "no such place");
    return {};
}

Refusal MayWrite(std::string_view player, std::span<const RecordWrite> writes, Facts& /*facts*/)
{
    for (const RecordWrite& write : writes) {
        if (player.empty())
            return Refused(write.record, "not signed in");
        const auto place = RecordOf(write.record);
        if (!place || !place->place.writable)
            return Refused(write.record, "this place is read-only");
        const std::string_view pattern = place->place.pattern;
        Refusal refusal;
        if (pattern == "users/*")
            refusal = MayWriteUser(player, write);
        else if (pattern == "servertime")
            refusal = MayWriteServerTime(write);
        else
            refusal = Refused(write.record, "no rule allows this write yet");
        if (refusal)
            return refusal;
    }
    return {};
}

} // namespace quorvel::server::realtime
