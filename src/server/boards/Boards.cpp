/*
 * Holds the boards in memory by name and period, where the empty period means all time. Rows come
 * from the database through Load and HoldMonth, then from the feed through Apply, while Refresh
 * reckons the residents' figures when a brilliance board is read. One shared mutex guards the
 * boards, the months held and the reckoned marks: readers share it, writers take it alone. It is
 * not recursive, so Read lets go of it before calling Refresh.
 */
#include "server/boards/Boards.h"

#include "engine/data/Json.h"
#include "server/db/Residents.h"
#include "server/players/PlayerData.h"

#include <chrono>
#include <mutex>

namespace quorvel::server::boards {

Boards::Boards(std::vector<world::Resident> residents, RealClock clock)
    : residents(std::move(residents)), clock(std::move(clock))
{
    // The parameter of the same name has been moved from, hence this->. The index stores
    // positions, so the list must keep its order afterwards.
    for (std::size_t index = 0; index < this->residents.size(); ++index)
        residentIndex.emplace(this->residents[index].Player(), index);
}

Status Boards::Load(db::Database& database, std::int64_t now)
{
    const std::string month = MonthOf(now);
    return database.Read([&](db::Transaction& transaction) -> Status {
        const Result<db::Rows> rows = db::ReadStatisticsFrom(transaction, month);
        if (!rows)
            return Error{rows.Message()};
        // Taken only after the query, so that readers of the boards do not wait for the database.
        const std::unique_lock lock(mutex);
        PutRows(*rows);
        // Marks the month as held even when it has no rows, so that HoldMonth does not read it
        // again.
        months.try_emplace(month, Now());
        latestMonth = std::max(latestMonth, months.rbegin()->first);
        return {};
    });
}

void Boards::PutRows(const db::Rows& rows)
{
    const auto now = Now();
    for (const db::Row& row : rows) {
        std::string period = row.Text(2);
        if (!period.empty())
            months.try_emplace(period, now);
        boards[{row.Text(1), std::move(period)}].Put(row.Text(0), row.Int(3), row.Int(4));
    }
}

bool Boards::HoldMonth(const std::string& month, db::Transaction* transaction)
{
    if (const auto held = months.find(month); held != months.end()) {
        held->second = Now();
        return true;
    }
    if (!transaction)
        return false;
    // Runs under the caller's exclusive lock: another request for the same month waits, then finds
    // it held.
    const Result<db::Rows> rows = db::ReadStatisticsOf(*transaction, month);
    if (!rows)
        return false;
    PutRows(*rows);
    months.try_emplace(month, Now());
    latestMonth = std::max(latestMonth, month);
    // The residents are put on the month's brilliance board at the next read.
    reckonedMove = -1;
    return true;
}

void Boards::ForgetIdleMonths()
{
    const std::unique_lock lock(mutex);
    const auto at = Now();
    for (auto month = months.begin(); month != months.end();) {
        // A month last read 9 minutes ago stays and one at 10 minutes goes. The newest stays
        // however idle, so that changes from the feed keep reaching its boards.
        if (month->first == latestMonth || at - month->second < IdleMonth) {
            ++month;
            continue;
        }
        for (auto board = boards.begin(); board != boards.end();)
            board = board->first.second == month->first ? boards.erase(board) : std::next(board);
        if (reckonedMonth == month->first)
            reckonedMonth.clear();
        month = months.erase(month);
    }
}

std::vector<std::string> Boards::MonthsHeld()
{
    const std::shared_lock lock(mutex);
    std::vector<std::string> held;
    for (const auto& [month, used] : months)
        held.push_back(month);
    return held;
}

void Boards::Follow(Feed& feed)
{
    // The callback keeps a bare pointer to this object, which must therefore outlive the feed's
    // calls to it.
    feed.Follow([this](const db::Change& change) { Apply(change); });
}

void Boards::Apply(const db::Change& change)
{
    if (change.kind != "statistic")
        return;
    const Result<Json> body = Json::Parse(change.body);
    if (!body)
        return;
    const std::string* name = (*body)["Name"].AsText();
    const std::string* month = (*body)["Month"].AsText();
    const std::optional<std::int64_t> value = (*body)["Value"].AsInteger();
    if (!name || !month || !value)
        return;
    const std::unique_lock lock(mutex);
    // The value is the whole new figure, not a difference, so the same change applied twice in a
    // row leaves the same entry.
    boards[{*name, ""}].Put(change.subject, *value, change.at);
    // A new month is followed from its first change; an earlier one that is not in memory is read whole when it is
    // first asked for.
    if (*month > latestMonth) {
        latestMonth = *month;
        months.try_emplace(*month, Now());
        reckonedMove = -1;
    }
    if (months.contains(*month))
        boards[{*name, *month}].Put(change.subject, *value, change.at);
}

void Boards::Put(const std::string& name, const std::string& period, const std::string& player, std::int64_t value,
                 std::int64_t at)
{
    const std::unique_lock lock(mutex);
    boards[{name, period}].Put(player, value, at);
}

bool Boards::IsMonthly(std::string_view name)
{
    // Something must come before the suffix: "Gold_Monthly" is monthly, "_Monthly" alone is not.
    constexpr std::string_view suffix = "_Monthly";
    return name == Monthly || (name.size() > suffix.size() && name.ends_with(suffix));
}

std::string Boards::PeriodOf(std::string_view name, std::int64_t now)
{
    return IsMonthly(name) ? MonthOf(now) : std::string();
}

void Boards::Refresh(std::int64_t now)
{
    if (residents.empty())
        return;
    const std::string month = MonthOf(now);
    // The first resident's move time stands for the whole list: the figures are reckoned again
    // only when it or the month differs from the last reckoning, or after reckonedMove was reset
    // to -1.
    const std::int64_t moved = residents.front().MovedAt(now);
    {
        const std::shared_lock lock(mutex);
        if (moved == reckonedMove && month == reckonedMonth)
            return;
    }
    const std::unique_lock lock(mutex);
    // Checked again because a shared lock cannot be upgraded, and another thread may have done the
    // work between the two locks.
    if (moved == reckonedMove && month == reckonedMonth)
        return;
    const std::int64_t monthStart = MonthStart(now);
    Board& allTime = boards[{std::string(WorldWide), ""}];
    // The month's board only while the month is in memory; it is filled when the month is read.
    Board* thisMonth = months.contains(month) ? &boards[{std::string(Monthly), month}] : nullptr;
    for (const world::Resident& resident : residents) {
        const std::int64_t at = resident.MovedAt(now);
        allTime.Put(resident.Player(), resident.Brilliance(now), at);
        if (thisMonth)
            thisMonth->Put(resident.Player(), resident.BrillianceBetween(monthStart, now), at);
    }
    // Noted even when the month's board was left out; HoldMonth resets reckonedMove when it reads
    // the month, and the residents join it then.
    reckonedMove = moved;
    reckonedMonth = month;
}

Boards::Slice Boards::Read(std::string_view name, const std::string& player, std::size_t from, std::size_t count,
                           std::int64_t now, db::Transaction* transaction)
{
    Slice slice{.from = from};
    const std::pair<std::string, std::string> key{std::string(name), PeriodOf(name, now)};
    if (IsMonthly(name)) {
        bool held = false;
        {
            const std::unique_lock lock(mutex);
            held = HoldMonth(key.second, transaction);
        }
        if (!held)
            return slice;
    }
    if (name == WorldWide || name == Monthly)
        Refresh(now);
    const std::shared_lock lock(mutex);
    // Uses find rather than [], since nothing may be inserted under a shared lock; a name without
    // a board gives an empty slice.
    const auto found = boards.find(key);
    if (found == boards.end())
        return slice;
    const Board& board = found->second;
    slice.size = board.Size();
    if (const std::optional<Entry> own = board.Find(player)) {
        slice.rank = board.RankOf(player);
        slice.value = own->value;
    }
    slice.page = board.Page(from, count);
    return slice;
}

const world::Resident* Boards::ResidentOf(const std::string& player) const
{
    const auto found = residentIndex.find(player);
    return found == residentIndex.end() ? nullptr : &residents[found->second];
}

std::int64_t MonthStart(std::int64_t milliseconds)
{
    using namespace std::chrono;
    // floor goes to the earlier day even before 1970, where a plain cast would round toward zero.
    // For example, 3000000000 falls in February 1970 and gives 2678400000, which is 31 days of
    // 86400000.
    const year_month_day day{floor<days>(sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(milliseconds)))};
    const sys_days first{day.year() / day.month() / 1};
    return duration_cast<std::chrono::milliseconds>(first.time_since_epoch()).count();
}

} // namespace quorvel::server::boards
