#pragma once

#include "server/Bounds.h"
#include "server/Clock.h"
#include "server/Feed.h"
#include "server/ServerLog.h"
#include "server/boards/StatisticNames.h"
#include "server/db/Sql.h"
#include "server/metrics/Metrics.h"
#include "wire/Catalogue.h"
#include "wire/NameFilter.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace quorvel::server {

class AttemptLimits;
class EndedSessions;
class GuessLimits;
class Functions;
namespace boards {
class Boards;
}
namespace world {
struct ScheduleRule;
}

/// What every handler may use: the database, the clocks, the log and the shared parts of the world. It outlives every
/// call, and is used from all the server's threads at once.
struct Context {
    std::unique_ptr<db::Database> database;
    /// This instance's id among those on the database (its lease's), new at each start.
    std::string instance;
    std::shared_ptr<Clock> clock;
    ServerLog log;
    /// The figures of `GET /metrics`.
    metrics::Registry metrics;
    std::unique_ptr<Feed> feed;
    std::unique_ptr<Functions> functions;
    std::unique_ptr<AttemptLimits> attempts;
    /// New players and accounts, per address: what has no identity yet.
    std::unique_ptr<AttemptLimits> newAccounts;
    /// What no name that the server shows may hold.
    std::shared_ptr<const wire::NameOffensive> names;
    /// Sign-ins per account and address, so that no one else's guesses lock an account's owner out.
    std::unique_ptr<GuessLimits> guesses;
    /// Sessions that ended before their expiry, on this instance or another.
    std::unique_ptr<EndedSessions> endedSessions;
    /// What needs no session, per address: feedback posts and analytics batches.
    std::unique_ptr<AttemptLimits> feedbackPosts;
    std::unique_ptr<AttemptLimits> analyticsBatches;
    /// Requests per player, whatever the operation.
    std::unique_ptr<AttemptLimits> requests;
    /// The KiB of the tree's records that each player's writes write.
    std::unique_ptr<AttemptLimits> treeWrites;
    /// The statistics that players may post.
    std::shared_ptr<const boards::StatisticNames> statistics = std::make_shared<const boards::StatisticNames>();
    /// The leaderboards' index, which follows the feed.
    std::unique_ptr<boards::Boards> boards;
    /// How the shared schedule is planned; none when it is only what the operator sets.
    std::shared_ptr<const world::ScheduleRule> schedule;
    /// The products on sale and their prices, from the installed catalogue; empty when there is none.
    std::shared_ptr<const std::vector<wire::CatalogueEntry>> catalogue =
        std::make_shared<const std::vector<wire::CatalogueEntry>>();
    /// The listeners that one socket, and one player on an instance, may hold at once.
    std::size_t listenersPerSocket = 64;
    std::size_t listenersPerPlayer = 256;
    /// Returns once a connection's listeners have been sent the changes up to a number, or after a few seconds: what
    /// a write's answer waits for after the feed, so that the writer hears of its own change first. Set by the tree.
    std::function<void(std::uint64_t connection, std::int64_t seq)> settleListeners;
    /// What one player may keep on the server.
    Bounds bounds;
    /// How long a session lasts, in real time.
    std::chrono::seconds sessionLife{std::chrono::hours(24 * 7)};
    /// How long a sign-in's identity token lasts, to be offered again at a later start.
    std::chrono::seconds identityLife{std::chrono::hours(24 * 180)};
};

/// Real time, in milliseconds since 1970: what tokens expire by, never the game's clock.
inline std::int64_t RealNow()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace quorvel::server
