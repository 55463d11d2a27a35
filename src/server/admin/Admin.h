#pragma once

#include "engine/core/Result.h"
#include "engine/data/Json.h"
#include "server/db/Sql.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The operator's commands on a world's database, as quorvel-server runs them. Each prints what it found to `out` and
// returns the reason it failed, in one line.

namespace quorvel::server::admin {

/// The fields of a player's inbox that a grant may add to, and their counts.
using Grants = std::vector<std::pair<std::string, std::int64_t>>;

/// The players who have logged in, or the residents, one a line under a header, or as a JSON array: id, entity,
/// account name, created, last login. With `who`, only the player of that id or account name.
Status ListPlayers(db::Database& database, bool residents, bool json, const std::optional<std::string>& who,
                   std::ostream& out);

/// One player, by id or account name: the account, the devices (their count), the last login, the keys of the
/// player's data and the inbox.
Status ShowPlayer(db::Database& database, const std::string& who, std::ostream& out);

/// Removes one player, by id or account name, and everything kept about them, and the feedback sent from `email`.
Status DeletePlayer(db::Database& database, const std::string& who, const std::optional<std::string>& email,
                    std::ostream& out);

/// Adds to what is in the player's inbox ("InboxRewardsData"), and sets its message when one is given.
Status GrantInbox(db::Database& database, std::int64_t now, const std::string& player, const Grants& grants,
                  const std::optional<std::string>& message);

/// NAME=COUNT, NAME one of the inbox's fields.
Result<std::pair<std::string, std::int64_t>> ParseGrant(std::string_view text);

/// The title data and remote values that the game was written with, from the installed folder of authored data.
struct Authored {
    std::map<std::string, Json> titleData;
    std::map<std::string, Json> remoteValues;
    /// The authored texts of the title data, as they are loaded.
    std::map<std::string, std::string> titleTexts;
};
Result<Authored> ReadAuthored(const std::filesystem::path& folder);

/// Whether `value` may stand for the authored `key`: a remote value of the authored value's type; title data that is
/// JSON of the authored text's shape, the same top-level keys holding the same JSON types. The reason when not.
Status CheckShared(const Authored& authored, bool titleData, const std::string& key, const std::string& value);

/// A title data or remote value, written verbatim; one the operator set stays over the authored data.
Status GetShared(db::Database& database, bool titleData, const std::string& key, std::ostream& out);
Status SetShared(db::Database& database, const Authored& authored, bool titleData, const std::string& key,
                 const std::string& value);
/// Every key, whether the operator set it, and, for the remote values, its value.
/// With `authored`, the authored keys that the world does not hold yet (before it first serves) are listed too.
Status ListShared(db::Database& database, const Authored* authored, bool titleData, std::ostream& out);
/// Back to the authored value. Title data that names event pictures takes their address from `publicUrl`.
Status UnsetShared(db::Database& database, const Authored& authored, bool titleData, const std::string& key,
                   const std::optional<std::string>& publicUrl, const std::optional<std::filesystem::path>& pictures);

/// Each analytics event's name and count, a tab between.
Status ListEvents(db::Database& database, std::ostream& out);

/// The calendar of a server started with a pinned clock, as "YYYY-MM-DD HH:MM:SS" in UTC; setting it moves every
/// such instance on the database within a moment.
Status GetPinnedTime(db::Database& database, std::ostream& out);
Status SetPinnedTime(db::Database& database, std::string_view time);

} // namespace quorvel::server::admin
