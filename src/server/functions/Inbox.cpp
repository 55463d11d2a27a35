#include "server/functions/Inbox.h"

#include "server/Context.h"
#include "server/api/Checks.h"
#include "server/db/PlayerData.h"
#include "server/functions/Functions.h"
#include "wire/Errors.h"

namespace quorvel::server {
namespace {

constexpr std::string_view Counts[] = {"Coin", "NumberHintFree", "NumberFirecrackFree", "NumberBulleyesFree",
                                       "NumberBeesFree"};

/// The caller's own id, which the argument must name.
std::optional<wire::Fault> CheckCaller(const Call& call, const Json& arguments)
{
    const Outcome<std::string> named = TextArgument(arguments, "PlayerId");
    if (!named)
        return named.Fault();
    if (*named != call.player)
        return Refuse(wire::Errors::Forbidden, "A player may only use their own PlayerId");
    return std::nullopt;
}

/// A record with nothing in it: all five counts 0 and no message.
bool IsEmptyRecord(const Json& data)
{
    if (!data.AsObject())
        return false;
    for (const std::string_view count : Counts) {
        if (data[count].AsInteger().value_or(0) != 0 || (!data[count].IsNull() && !data[count].AsInteger()))
            return false;
    }
    const Json& message = data["Message"];
    return message.IsNull() || (message.AsText() && message.AsText()->empty());
}

/// A record with nothing in it, as the emptying of the record `version` - 1 writes it.
std::string EmptyRecord(std::int64_t version)
{
    Json::Object record;
    for (const std::string_view count : Counts)
        record.emplace_back(std::string(count), std::int64_t{0});
    record.emplace_back("Message", "");
    record.emplace_back(std::string(InboxVersion), version);
    record.emplace_back(std::string(InboxEmptied), version);
    return Json(std::move(record)).Dump();
}

} // namespace

std::int64_t InboxStamp(const Json& record, std::string_view name)
{
    return record[name].AsInteger().value_or(0);
}

void AddInboxFunctions(Context& context)
{
    context.functions->Add(
        "sendInboxRewards",
        [](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
            if (auto refused = CheckCaller(call, arguments))
                return *refused;
            // Grants are the operator's: a player may only empty the inbox.
            if (!IsEmptyRecord(arguments["Data"]))
                return Refuse(wire::Errors::Forbidden, "A player may only empty their inbox");
            // What the player read is kept in this transaction's database, so that a claim run again after a
            // conflict, or sent to another instance, finds it as it was. Read with the record in one statement.
            const Result<db::InboxAndMark> stored = db::ReadInboxAndMark(transaction, call.player, InboxKey);
            if (!stored)
                return DatabaseFault();
            const std::optional<std::string>& now = stored->value;
            if (!now)
                return EmptyRecord(0);
            const Result<Json> current = Json::Parse(*now);
            if (current && IsEmptyRecord(*current))
                return *now;
            if (!stored->mark || *stored->mark != now)
                return Refuse(wire::Errors::Forbidden,
                              "The inbox has changed since it was read: only what was read may be emptied");
            // The answer tells the client that its claim was emptied: the record carries the version it wrote.
            const std::string empty = EmptyRecord((current ? InboxStamp(*current, InboxVersion) : 0) + 1);
            if (!db::WriteUserData(transaction, call.player, InboxKey, empty))
                return DatabaseFault();
            if (!db::ForgetInboxRead(transaction, call.player))
                return DatabaseFault();
            return empty;
        });

    context.functions->Add("getGameClassicData",
                           [](Call& call, const Json& arguments, db::Transaction& transaction) -> Outcome<std::string> {
                               if (auto refused = CheckCaller(call, arguments))
                                   return *refused;
                               const Result<db::TextMap> data =
                                   db::ReadUserData(transaction, call.player, {"GameClassic"});
                               if (!data)
                                   return DatabaseFault();
                               // "messageValue" is the record's JSON: with none there is no record to give.
                               const auto found = data->find("GameClassic");
                               if (found == data->end())
                                   return Refuse(wire::Errors::NotFound, "The player has no classic data");
                               return found->second;
                           });
}

} // namespace quorvel::server
