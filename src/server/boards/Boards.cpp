#include "server/boards/Boards.h"

#include "engine/data/Json.h"
#include "server/db/Residents.h"
#include "server/players/PlayerData.h"

#include <chrono>
#include <mutex>

namespace quorvel::server::boards {

Boards::Boards(std::vector<world::Resident> residents) : residents(std::move(residents))
{
    for (std::size_t index = 0; index < this->residents.size(); ++index)
        residentIndex.emplace(this->residents[index].Player(), index);
}

Status Boards::Load(db::Database& database)
{
    return database.Read([&](db::Transaction& transaction) -> Status {
        const Result<db::Rows> rows = db::ReadAllStatistics(transaction);
        if (!rows)
            return Error{rows.Message()};
        const std::unique_lock lock(mutex);
        for (const db::Row& row : *rows)
            boards[{row.Text(1), row.Text(2)}].Put(row.Text(0), row.Int(3), row.Int(4));
        return {};
    });
}

void Boards::Follow(Feed& feed)
{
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
    boards[{*name, ""}].Put(change.subject, *value, change.at);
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
    const std::int64_t moved = residents.front().MovedAt(now);
    {
        const std::shared_lock lock(mutex);
        if (moved == reckonedMove && month == reckonedMonth)
            return;
    }
    const std::unique_lock lock(mutex);
    if (moved == reckonedMove && month == reckonedMonth)
        return;
    const std::int64_t monthStart = MonthStart(now);
    Board& allTime = boards[{std::string(WorldWide), ""}];
    Board& thisMonth = boards[{std::string(Monthly), month}];
    for (const world::Resident& resident : residents) {
        const std::int64_t at = resident.MovedAt(now);
        allTime.Put(resident.Player(), resident.Brilliance(now), at);
        thisMonth.Put(resident.Player(), resident.BrillianceBetween(monthStart, now), at);
    }
    reckonedMove = moved;
    reckonedMonth = month;
}

Boards::Slice Boards::Read(std::string_view name, const std::string& player, std::size_t from, std::size_t count,
                           std::int64_t now)
{
    if (name == WorldWide || name == Monthly)
        Refresh(now);
    const std::pair<std::string, std::string> key{std::string(name), PeriodOf(name, now)};
    const std::shared_lock lock(mutex);
    Slice slice{.from = from};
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
    const year_month_day day{floor<days>(sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(milliseconds)))};
    const sys_days first{day.year() / day.month() / 1};
    return duration_cast<std::chrono::milliseconds>(first.time_since_epoch()).count();
}

} // namespace quorvel::server::boards
