#pragma once

#include "engine/core/Result.h"
#include "server/db/Sql.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The operator's commands on a world's database, as quorvel-server runs them. Each prints what it found to `out` and
// returns the reason it failed, in one line.

namespace quorvel::server::admin {

/// The fields of a player's inbox that a grant may add to, and their counts.
using Grants = std::vector<std::pair<std::string, std::int64_t>>;

/// The players who have logged in, or the residents, one a line: the id first.
Status ListPlayers(db::Database& database, bool residents, std::ostream& out);

/// Adds to what is in the player's inbox ("InboxRewardsData"), and sets its message when one is given.
Status GrantInbox(db::Database& database, std::int64_t now, const std::string& player, const Grants& grants,
                  const std::optional<std::string>& message);

/// NAME=COUNT, NAME one of the inbox's fields.
Result<std::pair<std::string, std::int64_t>> ParseGrant(std::string_view text);

/// A title data or remote value, written verbatim; one the operator set stays over the authored data.
Status GetShared(db::Database& database, bool titleData, const std::string& key, std::ostream& out);
Status SetShared(db::Database& database, bool titleData, const std::string& key, const std::string& value);

/// Each analytics event's name and count, a tab between.
Status ListEvents(db::Database& database, std::ostream& out);

/// The calendar of a server started with a pinned clock, as "YYYY-MM-DD HH:MM:SS" in UTC; setting it moves every
/// such instance on the database within a moment.
Status GetPinnedTime(db::Database& database, std::ostream& out);
Status SetPinnedTime(db::Database& database, std::string_view time);

} // namespace quorvel::server::admin
