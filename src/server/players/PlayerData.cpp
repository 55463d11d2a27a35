#include "server/players/PlayerData.h"

#include "server/api/Api.h"
#include "server/api/Checks.h"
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
constexpr std::size_t KeysPerWrite = 10;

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

Outcome<wire::UserData> GetUserData(Call& call, const wire::GetUserData& request, db::Transaction& transaction)
{
    if (!request.PlayerId.empty() && request.PlayerId != call.player)
        return Refuse(wire::Errors::Forbidden, "A player reads only their own user data");
    if (auto refused = CheckKeys(request.Keys))
        return *refused;
    Result<db::TextMap> data = db::ReadUserData(transaction, call.player, request.Keys);
    if (!data)
        return DatabaseFault();
    // What a player has seen of the inbox is what a claim may empty.
    if (std::ranges::find(request.Keys, InboxKey) != request.Keys.end()) {
        const auto inbox = data->find(std::string(InboxKey));
        call.context.inboxReads->Read(call.player, inbox == data->end() ? std::nullopt : std::optional(inbox->second));
    }
    return wire::UserData{.Data = std::move(*data)};
}

Outcome<wire::Nothing> UpdateUserData(Call& call, const wire::UpdateUserData& request, db::Transaction& transaction)
{
    if (request.Data.size() > KeysPerWrite)
        return Refuse(BadRequest, "At most 10 keys a request");
    Json::Array keys;
    for (const auto& [key, value] : request.Data) {
        if (auto refused = CheckKey("Data", key))
            return *refused;
        if (std::ranges::find(ServerKeys, key) != std::end(ServerKeys))
            return Refuse(wire::Errors::Forbidden, key + " is written by the server only");
        if (value.size() > wire::Limits::TextBytes)
            return Refuse(BadRequest, key + " is too long");
        if (!db::WriteUserData(transaction, call.player, key, value))
            return DatabaseFault();
        keys.emplace_back(key);
    }
    if (!keys.empty())
        call.Changed("user_data", call.player, Json(std::move(keys)).Dump());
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
    world::AddPlannedSchedule(call.context.schedule.get(), request.Keys, data, call.now);
    return wire::TitleData{.Data = std::move(data)};
}

/// What a statistic may hold: the game's scores are 32-bit.
constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Smallest = std::numeric_limits<std::int32_t>::min();

Outcome<wire::Nothing> UpdateStatistics(Call& call, const wire::UpdateStatistics& request, db::Transaction& transaction)
{
    if (request.Statistics.size() > wire::Limits::Items)
        return Refuse(BadRequest, "Too many statistics");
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
        // Every statistic is kept for all time and for the month, so that a board of either kind can read it.
        for (const std::string& period : {std::string(), month}) {
            if (!db::WriteStatistic(transaction, call.player, update.StatisticName, period, value, call.now))
                return DatabaseFault();
        }
        call.Changed("statistic", call.player,
                     Json(Json::Object{{"Name", update.StatisticName}, {"Value", value}, {"Month", month}}).Dump());
    }
    return wire::Nothing{};
}

Outcome<wire::FunctionResult> ExecuteFunction(Call& call, const wire::ExecuteFunction& request,
                                              db::Transaction& transaction)
{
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
    const year_month_day day{floor<days>(sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(milliseconds)))};
    return fmt::format("{:04}-{:02}", int(day.year()), unsigned(day.month()));
}

void ServePlayerData(Api& api)
{
    api.Serve<wire::GetUserData>(GetUserData);
    api.Serve<wire::UpdateUserData>(UpdateUserData);
    api.Serve<wire::GetTitleData>(GetTitleData);
    api.Serve<wire::UpdateStatistics>(UpdateStatistics);
    api.Serve<wire::ExecuteFunction>(ExecuteFunction);
}

} // namespace quorvel::server
