#pragma once

#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "server/realtime/Places.h"
#include "wire/Errors.h"
#include "wire/Realtime.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Who may read and write what in the realtime tree. Each place of Places.h has its rule here, written once, as code:
// the handlers ask before every read and write, inside the transaction that does it, and a refusal changes nothing.
// A record that does not exist reads as absent, never as refused.

namespace quorvel::server::realtime {

/// What a rule may look up besides the records being written, as the asking transaction sees them.
class Facts {
public:
    virtual ~Facts() = default;

    /// The record's whole value, or null when there is none.
    virtual Result<Json> Record(const Path& record) = 0;
    /// The player's role in the backend group ("admins" or "members"), or nothing when not a member.
    virtual Result<std::optional<std::string>> GroupRole(std::string_view groupId, std::string_view player) = 0;
    /// The player's brilliance as the server holds it: the all-time statistic, 0 when none was posted.
    virtual Result<std::int64_t> Brilliance(std::string_view player) = 0;
    /// Whether the backend group exists.
    virtual Result<bool> GroupExists(std::string_view groupId) = 0;
    /// How many players the backend group holds, in any role.
    virtual Result<std::int64_t> GroupMemberCount(std::string_view groupId) = 0;
    /// When the player's open application to the backend group was made, in milliseconds, or nothing when there is
    /// none.
    virtual Result<std::optional<std::int64_t>> ApplicationMade(std::string_view groupId, std::string_view player) = 0;
    /// The newest messages of the team's chat, as the chat reads them: a map by message id, or null.
    virtual Result<Json> NewestMessages(std::string_view groupId) = 0;
    /// The server's clock, in milliseconds since 1970.
    virtual std::int64_t NowMs() const = 0;
    /// Whether the text holds a word of the game's list of offensive words.
    virtual bool IsOffensive(std::string_view text) const = 0;
};

/// One record as a request would leave it. `before` and `after` are null for a record that is absent; `after` still
/// holds the placeholders as the client wrote them, since the server's values are put in once the write is allowed.
struct RecordWrite {
    Path record;
    Json before;
    Json after;
};

/// Nothing when allowed; otherwise the refusal (wire::Errors::Forbidden, saying what was refused), or the database's
/// fault when a fact could not be read.
using Refusal = std::optional<wire::Fault>;

/// Whether the signed-in player may read the node at `path`: a record, a node inside one, or a parent of records.
Refusal MayRead(std::string_view player, const Path& path, Facts& facts);

/// Whether the signed-in player may write the record whatever it holds and whatever the write leaves of it, so that
/// MayWrite would allow it without looking at either: the player's own record.
bool MayWriteAnything(std::string_view player, const Path& record);

/// Whether the signed-in player may make all of these changes at once (one set, update, push or compare-and-set,
/// which can reach several records). Every record must be allowed; the refusal names the first that is not.
Refusal MayWrite(std::string_view player, std::span<const RecordWrite> writes, Facts& facts);

} // namespace quorvel::server::realtime
