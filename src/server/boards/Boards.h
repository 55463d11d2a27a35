#pragma once

#include "engine/core/Result.h"
#include "server/Clock.h"
#include "server/Feed.h"
#include "server/boards/Board.h"
#include "server/world/Residents.h"

#include <chrono>
#include <map>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvel::server::boards {

/// Every leaderboard of this instance: the statistics rows, in rank order, kept fresh from the change feed; the
/// residents' figures, reckoned from the server's clock, on the brilliance boards.
class Boards {
public:
    /// The brilliance boards that the residents are on.
    static constexpr std::string_view WorldWide = "WorldWide";
    static constexpr std::string_view Monthly = "Monthly";

    /// `clock` is the real time that a month's idleness counts; the steady clock's when empty.
    explicit Boards(std::vector<world::Resident> residents, RealClock clock = {});

    /// Reads the all-time statistics and those of the month of `now` (and of any later month, which only a pinned
    /// clock moved back leaves); an earlier month's are read when first asked for. Call it after the feed has started,
    /// so that no change falls between the two: one that the boards have read already is applied again, which changes
    /// nothing. From then on every change of the current month or a later one reaches the boards through the feed.
    Status Load(db::Database& database, std::int64_t now);
    /// Follows the statistics written from now on. Call it before the feed starts.
    void Follow(Feed& feed);
    /// A statistic written, as the feed brings it.
    void Apply(const db::Change& change);
    void Put(const std::string& name, const std::string& period, const std::string& player, std::int64_t value,
             std::int64_t at);

    /// "Monthly" and every board whose name ends in "_Monthly" start again each UTC month.
    static bool IsMonthly(std::string_view name);
    /// The period of the board `name` that counts at `now`: "" for all time, else the month.
    static std::string PeriodOf(std::string_view name, std::int64_t now);

    struct Slice {
        /// The player's own rank and value, when the player is on the board.
        std::optional<std::size_t> rank;
        std::int64_t value = 0;
        /// How many are ranked.
        std::size_t size = 0;
        /// Consecutive rows from the rank asked.
        std::vector<Entry> page;
        /// The rank of `page`'s first row.
        std::size_t from = 0;
    };

    /// The player's standing and a page of the board of `name` at `now`. A month that is not in memory is read first,
    /// in `transaction`; nothing when that fails, or without a transaction.
    Slice Read(std::string_view name, const std::string& player, std::size_t from, std::size_t count, std::int64_t now,
               db::Transaction* transaction);

    /// Lets go of the boards of every month but the newest that nobody has read for `IdleMonth`. The server's
    /// housekeeper calls it every second.
    void ForgetIdleMonths();
    static constexpr std::chrono::minutes IdleMonth{10};

    /// The months whose boards are in memory.
    std::vector<std::string> MonthsHeld();

    /// The resident of that id, or none for a real player.
    const world::Resident* ResidentOf(const std::string& player) const;
    const std::vector<world::Resident>& Residents() const { return residents; }

private:
    std::chrono::steady_clock::time_point Now() const { return clock ? clock() : std::chrono::steady_clock::now(); }
    /// Moves the residents on the brilliance boards when their figures have moved since the last time.
    void Refresh(std::int64_t now);
    /// Reads the boards of `month` when they are not in memory, and marks them used. False when they cannot be read.
    /// Under the lock.
    bool HoldMonth(const std::string& month, db::Transaction* transaction);
    /// Puts rows of ReadStatistics... on their boards, and holds their months. Under the lock.
    void PutRows(const db::Rows& rows);
    /// The months in memory, and when each was last asked for; the newest stays.
    std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> months;
    std::string latestMonth;

    std::shared_mutex mutex;
    std::map<std::pair<std::string, std::string>, Board, std::less<>> boards;
    std::vector<world::Resident> residents;
    const RealClock clock;
    std::unordered_map<std::string, std::size_t> residentIndex;
    /// What the residents' figures were last reckoned at.
    std::int64_t reckonedMove = -1;
    std::string reckonedMonth;
};

/// Milliseconds (UTC) at the start of the month of `milliseconds`.
std::int64_t MonthStart(std::int64_t milliseconds);

} // namespace quorvel::server::boards
