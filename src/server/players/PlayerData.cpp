/*
 * Answers the requests for user data, title data, statistics and server functions, each within the
 * transaction it is handed. ServePlayerData registers the handlers with the Api. A handler checks
 * its request before it touches the database, and returns either its wire answer or a fault.
 * Writing user data takes two steps, a look at what the player holds and then the write, which
 * judges the limits by what the look found. Statistics are written one by one, each after its rise
 * has been checked against the value held.
 */
#include "server/players/PlayerData.h"

#include "server/api/Api.h"
#include "server/api/Checks.h"
#include "server/boards/Boards.h"
#include "server/boards/StatisticNames.h"
#include "server/boards/StatisticRise.h"
#include "server/db/Accounts.h"
#include "server/db/PlayerData.h"
#include "server/functions/Functions.h"
#include "server/functions/Inbox.h"
#include "server/world/Schedule.h"
#include "wire/PlayerData.h"

#include <fmt/format.h>

#include <chrono>
#include <limits>

namespace quorvel::server {
namespace {

using wire::Errors::BadRequest;

/// Filled by the operator's grants only, never by the player it belongs to.
constexpr std::string_view ServerKeys[] = {InboxKey};
// The refusal in UpdateUserData spells this number out in its text, so the two must change
// together.
constexpr std::size_t KeysPerWrite = 10;

// Returns the first fault found, or nothing when every key passes. An empty list passes, and it is
// the caller that gives it a meaning.
std::optional<wire::Fault> CheckKeys(const std::vector<std::string>& keys)
{
    if (keys.size() > wire::Limits::Items)
        return Refuse(BadRequest, "Too many keys");
    for (const std::string& key : keys) {
        if (auto refused = CheckKey("Keys", key))
            return refused;
    }
    return std::nullopt;
}

// An empty PlayerId means the caller, and any other player's id is refused. The reads below use
// call.player and not the id in the request, so they cannot reach another player's data.
Outcome<wire::UserData> GetUserData(Call& call, const wire::GetUserData& request, db::Transaction& transaction)
{
    if (!request.PlayerId.empty() && request.PlayerId != call.player)
        return Refuse(wire::Errors::Forbidden, "A player reads only their own user data");
    if (auto refused = CheckKeys(request.Keys))
        return *refused;
    Result<db::TextMap> data = db::ReadUserData(transaction, call.player, request.Keys);
    if (!data)
        return DatabaseFault();
    // What a player has seen of the inbox is what a claim may empty: a read of it is a write.
    if (wire::EffectOf(request) == wire::Effect::Writes) {
        // The mark is taken from the very text that goes out in the answer, so it cannot cover a
        // message that the player was not sent. Without an inbox, `seen` stays empty and the
        // version 0.
        const auto inbox = data->find(std::string(InboxKey));
        std::optional<std::string> seen;
        std::int64_t version = 0;
        if (inbox != data->end()) {
            seen = inbox->second;
            // An inbox that does not parse keeps version 0, but its text is still passed on as
            // seen.
            if (const Result<Json> record = Json::Parse(inbox->second))
                version = InboxStamp(*record, InboxVersion);
        }
        if (!db::MarkInboxRead(transaction, call.player, version, seen))
            return DatabaseFault();
    }
    return wire::UserData{.Data = std::move(*data)};
}

/// What the player holds beside the keys that the write sets, looked at before the write: so that the write itself
/// only sends. Two writes of one player at once on two connections may each pass what the other adds, once.
Result<db::UserDataHeld> LookAtUserData(Call& call, const wire::UpdateUserData& request, db::Transaction& transaction)
{
    // UpdateUserData refuses a request with too many keys and writes nothing for an empty one, so
    // neither needs the read. The zeros returned here do not decide the outcome in those two
    // cases.
    if (call.player.empty() || request.Data.empty() || request.Data.size() > KeysPerWrite)
        return db::UserDataHeld{};
    // The keys being written are left out because UpdateUserData adds them itself: a player with
    // keys A and B who writes B is held at 1, and 1 + 1 = 2, not 3. The server's keys are left out
    // too, so a full inbox takes no room from the player.
    std::vector<std::string> except(std::begin(ServerKeys), std::end(ServerKeys));
    for (const auto& [key, value] : request.Data)
        except.push_back(key);
    return db::ReadUserDataHeld(transaction, call.context.database->GetKind(), call.player, except);
}

// Checks the whole request before the single write, so a refusal leaves nothing written. `held`
// must come from LookAtUserData for the same request, or the sums below count keys twice or miss
// some.
Outcome<wire::Nothing> UpdateUserData(Call& call, const wire::UpdateUserData& request, const db::UserDataHeld& held,
                                      db::Transaction& transaction)
{
    if (request.Data.size() > KeysPerWrite)
        return Refuse(BadRequest, "At most 10 keys a request");
    for (const auto& [key, value] : request.Data) {
        if (auto refused = CheckKey("Data", key))
            return *refused;
        // Without this a player could fill their own inbox, which only the operator's grants may
        // do.
        if (std::ranges::find(ServerKeys, key) != std::end(ServerKeys))
            return Refuse(wire::Errors::Forbidden, key + " is written by the server only");
        if (value.size() > wire::Limits::TextBytes)
            return Refuse(BadRequest, key + " is too long");
    }
    const Bounds& bounds = call.context.bounds;
    std::size_t keys = held.keys;
    std::size_t bytes = held.bytes;
    // Each key costs its name as well as its value: "color" with "red" adds 5 + 3 = 8 bytes. A
    // replaced value counts at its new size only, and reaching a bound exactly is allowed.
    for (const auto& [key, value] : request.Data) {
        ++keys;
        bytes += key.size() + value.size();
    }
    if (keys > bounds.userDataKeys)
        return Refuse(BadRequest, fmt::format("A player keeps at most {} keys of user data", bounds.userDataKeys));
    if (bytes > bounds.userDataBytes)
        return Refuse(BadRequest, fmt::format("A player keeps at most {} bytes of user data; this would make {}",
                                              bounds.userDataBytes, bytes));
    // An empty request succeeds without a write.
    if (!request.Data.empty() && !db::WriteUserData(transaction, call.player, request.Data))
        return DatabaseFault();
    return wire::Nothing{};
}

Outcome<wire::TitleData> GetTitleData(Call& call, const wire::GetTitleData& request, db::Transaction& transaction)
{
    if (auto refused = CheckKeys(request.Keys))
        return *refused;
    Result<db::TextMap> read = db::ReadShared(transaction, db::Shared::TitleData, request.Keys);
    if (!read)
        return DatabaseFault();
    db::TextMap data = *std::move(read);
    // Comes after the read because it works on the map that the read filled. It is given the
    // requested keys as well, and the call's own time.
    world::AddPlannedSchedule(call.context.schedule.get(), request.Keys, data, call.now);
    return wire::TitleData{.Data = std::move(data)};
}

/// What a statistic may hold: the game's scores are 32-bit.
constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
// One further from zero than Largest. UpdateStatistics compares in 64 bits, so a value outside the
// range is refused rather than wrapped.
constexpr std::int64_t Smallest = std::numeric_limits<std::int32_t>::min();

/// Refuses a value that rises by more over the one held than the levels won since could give: each post follows a
/// won level. A board's figure may always fall, as a tournament's does when it starts again.
std::optional<wire::Fault> CheckRise(Call& call, db::Transaction& transaction, std::string_view name,
                                     std::int64_t value)
{
    // A monthly name is compared with this month's row, any other with the all-time row, which has
    // an empty period.
    const bool monthly = boards::Boards::IsMonthly(name);
    const Result<std::optional<db::StatisticValue>> held =
        db::ReadStatisticValue(transaction, call.player, name, monthly ? MonthOf(call.now) : std::string());
    if (!held)
        return DatabaseFault();
    // With no row held, the rise is counted from 0, and the branches below choose when the time
    // for it began.
    std::int64_t from = 0;
    std::int64_t since = 0;
    std::int64_t fewestLevels = 1;
    if (*held) {
        from = (*held)->value;
        since = (*held)->since;
    } else if (monthly) {
        // A month's figure starts from nothing, so the player has had since the month began to
        // reach it.
        since = boards::MonthStart(call.now);
    } else {
        const Result<std::optional<db::PlayerRow>> player = db::FindPlayer(transaction, call.player);
        if (!player)
            return DatabaseFault();
        // The first all-time value may hold all the progress made since the account was created,
        // so the time runs from then and a larger count of levels is allowed. With no player row
        // the time is zero.
        since = *player ? (*player)->created : call.now;
        fewestLevels = boards::LevelsOfTheGame;
    }
    // Falls and repeats end here, before the limit is worked out. A first value of zero or less
    // passes as well, since `from` is then 0.
    if (value <= from)
        return std::nullopt;
    const std::optional<std::int64_t> most =
        boards::MostRise(name, call.now - since, *call.context.statistics, fewestLevels);
    // It is the rise that is limited, not the value: from 100 to 160 is 60, which passes when
    // `most` is 60 and is refused at 59. No `most` means no limit.
    if (most && value - from > *most)
        return Refuse(BadRequest, fmt::format("{} rises from {} to {}, by more than the levels won since could give",
                                              name, from, value));
    return std::nullopt;
}

Outcome<wire::Nothing> UpdateStatistics(Call& call, const wire::UpdateStatistics& request, db::Transaction& transaction)
{
    if (request.Statistics.size() > wire::Limits::Items)
        return Refuse(BadRequest, "Too many statistics");
    // Worked out once from call.now, the same time that CheckRise uses, so the month checked and
    // the month written agree even when the clock passes midnight meanwhile.
    const std::string month = MonthOf(call.now);
    for (const wire::StatisticUpdate& update : request.Statistics) {
        if (auto refused = CheckKey("StatisticName", update.StatisticName))
            return *refused;
        if (!call.context.statistics->Allows(update.StatisticName))
            return Refuse(BadRequest, "There is no statistic \"" + update.StatisticName + "\"");
        if (!update.Value)
            return Refuse(BadRequest, update.StatisticName + " has no value");
        const std::int64_t value = *update.Value;
        if (value < Smallest || value > Largest)
            return Refuse(BadRequest, update.StatisticName + " is out of bounds");
        // Must come before the write: afterwards the value held would be the new one, and no rise
        // would be seen.
        if (auto refused = CheckRise(call, transaction, update.StatisticName, value))
            return *refused;
        // Every statistic is kept for all time and for the month, so that a board of either kind can read it.
        for (const std::string& period : {std::string(), month}) {
            if (!db::WriteStatistic(transaction, call.player, update.StatisticName, period, value, call.now))
                return DatabaseFault();
        }
        // One change is reported for each statistic, after both of its rows are written.
        call.Changed("statistic", call.player,
                     Json(Json::Object{{"Name", update.StatisticName}, {"Value", value}, {"Month", month}}).Dump());
    }
    return wire::Nothing{};
}

Outcome<wire::FunctionResult> ExecuteFunction(Call& call, const wire::ExecuteFunction& request,
                                              db::Transaction& transaction)
{
    // The function runs in this request's transaction. Its fault is passed on unchanged, and its
    // message is wrapped as text under "messageValue", not parsed.
    Outcome<std::string> message =
        call.context.functions->Run(call, request.FunctionName, request.FunctionParameter, transaction);
    if (!message)
        return message.Fault();
    return wire::FunctionResult{.Result = Json(Json::Object{{"messageValue", std::move(*message)}})};
}

} // namespace

std::string MonthOf(std::int64_t milliseconds)
{
    using namespace std::chrono;
    // floor rounds towards the past, so times before 1970 land in the right month: -1 gives
    // "1969-12", where cutting towards zero would give "1970-01".
    const year_month_day day{floor<days>(sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(milliseconds)))};
    return fmt::format("{:04}-{:02}", int(day.year()), unsigned(day.month()));
}

void ServePlayerData(Api& api)
{
    api.Serve<wire::GetUserData>(GetUserData);
    // The type named here is what the look returns and what the write takes as `held`, so all
    // three change together.
    api.ServeLooking<wire::UpdateUserData, db::UserDataHeld>(LookAtUserData, UpdateUserData);
    api.Serve<wire::GetTitleData>(GetTitleData);
    api.Serve<wire::UpdateStatistics>(UpdateStatistics);
    api.Serve<wire::ExecuteFunction>(ExecuteFunction);
}

} // namespace quorvel::server
