#include "server/admin/Admin.h"

#include "engine/data/Json.h"
#include "server/api/Checks.h"
#include "server/db/Accounts.h"
#include "server/db/Analytics.h"
#include "server/db/Changes.h"
#include "server/db/PinnedTime.h"
#include "server/db/PlayerData.h"
#include "server/functions/Inbox.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <limits>

namespace quorvel::server::admin {
namespace {

constexpr std::string_view Inbox = "InboxRewardsData";
constexpr std::string_view InboxCounts[] = {"Coin", "NumberHintFree", "NumberFirecrackFree", "NumberBulleyesFree",
                                            "NumberBeesFree"};
/// What a count in the inbox may reach: the game reads them as 32-bit.
constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();

std::string Time(std::int64_t milliseconds)
{
    if (milliseconds <= 0)
        return "-";
    const std::time_t seconds = milliseconds / 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

db::Shared TableOf(bool titleData)
{
    return titleData ? db::Shared::TitleData : db::Shared::RemoteValues;
}

} // namespace

Status ListPlayers(db::Database& database, bool residents, std::ostream& out)
{
    return database.Read([&](db::Transaction& transaction) -> Status {
        const Result<std::vector<db::PlayerRow>> players = db::ListPlayers(transaction, residents);
        if (!players)
            return Error{players.Message()};
        for (const db::PlayerRow& player : *players) {
            out << player.id << '\t' << player.entity << "\tcreated " << Time(player.created);
            if (!residents)
                out << "\tlast login " << Time(player.lastLogin);
            out << '\n';
        }
        return {};
    });
}

Result<std::pair<std::string, std::int64_t>> ParseGrant(std::string_view text)
{
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    if (equals == std::string_view::npos || std::ranges::find(InboxCounts, name) == std::end(InboxCounts))
        return Error{fmt::format("{} is not NAME=COUNT with NAME one of {}", text, fmt::join(InboxCounts, ", "))};
    const std::string_view digits = text.substr(equals + 1);
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty() || count <= 0 || count > Largest)
        return Error{fmt::format("{}: the count must be a whole number from 1 to {}", text, Largest)};
    return std::pair(std::string(name), count);
}

Status GrantInbox(db::Database& database, std::int64_t now, const std::string& player, const Grants& grants,
                  const std::optional<std::string>& message)
{
    if (!IsPlayerId(player))
        return Error{player + " is not a player id"};
    return database.Write([&](db::Transaction& transaction) -> Status {
        const Result<std::optional<db::PlayerRow>> found = db::FindPlayer(transaction, player);
        if (!found)
            return Error{found.Message()};
        if (!*found || (*found)->resident)
            return Error{"There is no player " + player};
        const Result<db::TextMap> data = db::ReadUserData(transaction, player, {std::string(Inbox)});
        if (!data)
            return Error{data.Message()};
        Json::Object inbox;
        if (const auto kept = data->find(std::string(Inbox)); kept != data->end()) {
            const Result<Json> parsed = Json::Parse(kept->second);
            if (!parsed || !parsed->AsObject())
                return Error{"The player's inbox is not an object: it was left as it is"};
            inbox = *parsed->AsObject();
        }
        auto member = [&](std::string_view name) -> Json& {
            const auto at = std::ranges::find_if(inbox, [&](const auto& pair) { return pair.first == name; });
            return at != inbox.end() ? at->second : inbox.emplace_back(std::string(name), Json()).second;
        };
        for (const auto& [name, count] : grants) {
            Json& value = member(name);
            const std::int64_t sum = value.AsInteger().value_or(0) + count;
            if (sum > Largest)
                return Error{fmt::format("{} would come to {}, more than {}", name, sum, Largest)};
            value = Json(sum);
        }
        if (message)
            member("Message") = Json(*message);
        // Each grant makes a new version of the record, so that a claim of an earlier one is told from it.
        Json& version = member(InboxVersion);
        version = Json(version.AsInteger().value_or(0) + 1);
        const std::string text = Json(std::move(inbox)).Dump();
        return db::WriteUserData(transaction, player, Inbox, text);
    });
}

Status GetShared(db::Database& database, bool titleData, const std::string& key, std::ostream& out)
{
    return database.Read([&](db::Transaction& transaction) -> Status {
        const Result<db::TextMap> found = db::ReadShared(transaction, TableOf(titleData), {key});
        if (!found)
            return Error{found.Message()};
        const auto value = found->find(key);
        if (value == found->end())
            return Error{"There is no " + std::string(titleData ? "title data" : "remote value") + " " + key};
        out << value->second << (value->second.ends_with('\n') ? "" : "\n");
        return {};
    });
}

Status SetShared(db::Database& database, bool titleData, const std::string& key, const std::string& value)
{
    if (!IsKey(key))
        return Error{key + " is not a valid key"};
    return database.Write([&](db::Transaction& transaction) {
        return db::WriteShared(transaction, TableOf(titleData), key, value, true);
    });
}

Status ListEvents(db::Database& database, std::ostream& out)
{
    return database.Read([&](db::Transaction& transaction) -> Status {
        const auto counts = db::EventCounts(transaction);
        if (!counts)
            return Error{counts.Message()};
        for (const auto& [name, count] : *counts)
            out << name << '\t' << count << '\n';
        return {};
    });
}

Status GetPinnedTime(db::Database& database, std::ostream& out)
{
    return database.Read([&](db::Transaction& transaction) -> Status {
        const Result<std::optional<std::int64_t>> time = db::ReadPinnedTime(transaction);
        if (!time)
            return Error{time.Message()};
        if (!*time)
            return Error{"no time is pinned: a server started with --pinned-clock pins one"};
        const std::time_t seconds = static_cast<std::time_t>(**time / 1000);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        out << std::put_time(&utc, "%Y-%m-%d %H:%M:%S") << '\n';
        return {};
    });
}

Status SetPinnedTime(db::Database& database, std::string_view time)
{
    const std::string text(time);
    std::tm utc{};
    char tail = 0;
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                                 &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &tail);
    const std::tm given = utc;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    const std::time_t seconds = timegm(&utc);
    // A day or hour out of range comes back changed.
    const bool whole = (read == 5 || read == 6) && utc.tm_year + 1900 == given.tm_year &&
                       utc.tm_mon + 1 == given.tm_mon && utc.tm_mday == given.tm_mday && utc.tm_hour == given.tm_hour &&
                       utc.tm_min == given.tm_min && utc.tm_sec == given.tm_sec;
    if (!whole)
        return Error{fmt::format("'{}' is not a time such as \"2027-01-05 10:00\" or \"2027-01-05 10:00:30\"", time)};
    const std::int64_t milliseconds = std::int64_t{seconds} * 1000;
    return database.Write([&](db::Transaction& transaction) { return db::PinTime(transaction, milliseconds); });
}

} // namespace quorvel::server::admin
