/*
 * Carries out an operator's work on the server's database: finding, showing and deleting players,
 * granting inbox rewards, changing shared values, listing events and pinning the time. Each
 * operation does its database work inside one Read or Write callback and returns a Status whose
 * error text is written for a person to read. Changes to shared values lean on the Authored set
 * that ReadAuthored builds from a folder: SetShared checks a new value against it, and UnsetShared
 * takes from it the value to put back. ParseGrant turns text into the name and count pairs that
 * GrantInbox adds to a player's stored JSON.
 */
#include "server/admin/Admin.h"

#include "engine/data/Json.h"
#include "server/Context.h"
#include "server/accounts/Sessions.h"
#include "server/api/Checks.h"
#include "server/db/Accounts.h"
#include "server/db/Analytics.h"
#include "server/db/Operator.h"
#include "server/db/PinnedTime.h"
#include "server/db/PlayerData.h"
#include "server/files/PictureFiles.h"
#include "server/functions/Inbox.h"
#include "server/realtime/Store.h"
#include "server/world/Schedule.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <limits>
#include <sstream>

namespace quorvel::server::admin {
namespace {

// The user data key of the inbox, whose text is a JSON object: ShowPlayer prints it and GrantInbox
// rewrites it.
constexpr std::string_view Inbox = "InboxRewardsData";
// ParseGrant refuses other names. GrantInbox does not check them again, so grants built in another
// way must keep to this list.
constexpr std::string_view InboxCounts[] = {"Coin", "NumberHintFree", "NumberFirecrackFree", "NumberBulleyesFree",
                                            "NumberBeesFree"};
/// What a count in the inbox may reach: the game reads them as 32-bit.
constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();

// Writes milliseconds since 1970 as UTC, dropping the part below a second: 1500 gives
// 1970-01-01T00:00:01Z. Zero and less give a dash, as for a time that was not set.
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

// Reads the bytes as they are, with no line end conversion. A file that cannot be opened gives
// nullopt, while an empty one gives an empty text, so callers can tell the two apart.
std::optional<std::string> ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Describe(const Json& value)
{
    constexpr std::string_view names[] = {"null", "true or false", "a number", "a text", "an array", "an object"};
    // Whole numbers are asked for first, since by kind alone they would be described as "a
    // number". The names are indexed by the kind's value, so their order must follow that of the
    // kinds in Json.
    if (value.AsInteger())
        return "a whole number";
    return std::string(names[static_cast<int>(value.GetKind())]);
}

} // namespace

Status ListPlayers(db::Database& database, bool residents, bool json, const std::optional<std::string>& who,
                   std::ostream& shown)
{
    // Written whole, or not at all when the player asked for is not there.
    std::ostringstream out;
    // Counts the rows that passed the filter, so that after the read an unknown `who` can be told
    // from an empty list.
    std::size_t found = 0;
    const Status listed = database.Read([&](db::Transaction& transaction) -> Status {
        const Result<std::vector<db::PlayerRow>> players = db::ListPlayers(transaction, residents);
        if (!players)
            return Error{players.Message()};
        const Result<std::vector<std::pair<std::string, std::string>>> names = db::AccountNames(transaction);
        if (!names)
            return Error{names.Message()};
        const std::map<std::string, std::string> accounts(names->begin(), names->end());
        const auto account = [&](const std::string& player) {
            const auto found = accounts.find(player);
            return found == accounts.end() ? std::string() : found->second;
        };
        Json::Array rows;
        if (!json)
            out << "ID\tENTITY\tACCOUNT\tCREATED" << (residents ? "" : "\tLAST LOGIN") << '\n';
        for (const db::PlayerRow& player : *players) {
            // `who` may be an id or an account name, and a player is skipped only when neither
            // matches.
            if (who && player.id != *who && account(player.id) != *who)
                continue;
            ++found;
            if (json) {
                Json::Object row{{"Id", Json(player.id)},
                                 {"Entity", Json(player.entity)},
                                 {"Account", Json(account(player.id))},
                                 {"Created", Json(Time(player.created))}};
                // Residents are listed without a last login in both forms; the header of the plain
                // form leaves the column out by the same test.
                if (!residents)
                    row.emplace_back("LastLogin", Json(Time(player.lastLogin)));
                rows.emplace_back(std::move(row));
                continue;
            }
            const std::string name = account(player.id);
            out << player.id << '\t' << player.entity << '\t' << (name.empty() ? "-" : name) << '\t'
                << Time(player.created);
            if (!residents)
                out << '\t' << Time(player.lastLogin);
            out << '\n';
        }
        if (json)
            out << Json(std::move(rows)).Dump() << '\n';
        return {};
    });
    if (!listed)
        return listed;
    // Finding nothing is an error only when someone was asked for. A full listing with no players
    // still prints its header, or an empty array as JSON.
    if (who && found == 0)
        return Error{fmt::format("There is no {} {}, by id or account name", residents ? "resident" : "player", *who)};
    shown << out.str();
    return {};
}

namespace {

/// The player of an id or an account name; an error that says which was not found.
Result<db::PlayerRow> FindByIdOrAccount(db::Transaction& transaction, const std::string& who)
{
    std::string id = who;
    // Text in the form of an id is first looked up as an id. Other text can only be an account
    // name, and is replaced here by the id of the account's holder.
    if (!IsPlayerId(who)) {
        const Result<std::optional<std::string>> holder = db::PlayerOfAccount(transaction, who);
        if (!holder)
            return Error{holder.Message()};
        if (!*holder)
            return Error{"There is no player " + who + ", by id or account name"};
        id = **holder;
    }
    const Result<std::optional<db::PlayerRow>> found = db::FindPlayer(transaction, id);
    if (!found)
        return Error{found.Message()};
    // Residents are answered as if absent, which keeps ShowPlayer and DeletePlayer from acting on
    // them.
    if (!*found || (*found)->resident) {
        // An id may also be taken as an account's name.
        if (id == who && IsPlayerId(who)) {
            // Reached when the text looks like an id but no player has it. If an account bears it
            // as its name, the search starts again with the id of that account's holder.
            const Result<std::optional<std::string>> holder = db::PlayerOfAccount(transaction, who);
            if (holder && *holder)
                return FindByIdOrAccount(transaction, **holder);
        }
        return Error{"There is no player " + who + ", by id or account name"};
    }
    return **found;
}

} // namespace

Status ShowPlayer(db::Database& database, const std::string& who, std::ostream& out)
{
    // The player is found first, since the other lookups need the id even when `who` is an account
    // name.
    return database.Read([&](db::Transaction& transaction) -> Status {
        const Result<db::PlayerRow> player = FindByIdOrAccount(transaction, who);
        if (!player)
            return Error{player.Message()};
        const auto names = db::AccountNames(transaction);
        const auto devices = db::DeviceCount(transaction, player->id);
        const auto keys = db::UserDataKeys(transaction, player->id);
        const auto inbox = db::ReadUserData(transaction, player->id, {std::string(Inbox)});
        // The four results are tested together, and the message comes from the first that failed,
        // in the order names, devices, keys, inbox.
        if (!names || !devices || !keys || !inbox)
            return Error{!names     ? names.Message()
                         : !devices ? devices.Message()
                         : !keys    ? keys.Message()
                                    : inbox.Message()};
        // The names come for all accounts at once, so the player's own is picked out by its
        // holder; the dash stays if there is none.
        std::string account = "-";
        for (const auto& [holder, name] : *names)
            if (holder == player->id)
                account = name;
        // The inbox is printed as the stored text, unparsed, so one that GrantInbox would refuse
        // as not an object can still be looked at here.
        const auto kept = inbox->find(std::string(Inbox));
        out << "player\t" << player->id << "\nentity\t" << player->entity << "\naccount\t" << account << "\ndevices\t"
            << *devices << "\ncreated\t" << Time(player->created) << "\nlast login\t" << Time(player->lastLogin)
            << "\nuser data\t" << (keys->empty() ? "-" : fmt::format("{}", fmt::join(*keys, " "))) << "\ninbox\t"
            << (kept == inbox->end() ? "-" : kept->second) << '\n';
        return {};
    });
}

Status DeletePlayer(db::Database& database, const std::string& who, const std::optional<std::string>& email,
                    std::ostream& out)
{
    // Set inside the callback but declared outside, because the closing message is printed only
    // once the write has succeeded. It names the id even if `who` was an account name.
    std::string id;
    const Status erased = database.Write([&](db::Transaction& transaction) -> Status {
        const Result<db::PlayerRow> player = FindByIdOrAccount(transaction, who);
        if (!player)
            return Error{player.Message()};
        id = player->id;
        // The erasure, the removal from the realtime tree and the notice to sessions share one
        // transaction, and a step that fails returns before the next begins.
        if (Status done = db::ErasePlayer(transaction, id, email); !done)
            return done;
        // Their record of the realtime tree goes too, told to its listeners as any removal is.
        const Result<wire::realtime::Path> record = wire::realtime::Path::Parse("users/" + id);
        if (!record)
            return Error{record.Message()};
        // A null value at a path means its removal. The pair is a local variable because the span
        // passed below only points to it.
        const std::pair<wire::realtime::Path, Json> removal{*record, Json{}};
        if (Status removed =
                realtime::WriteAsServer(transaction, database.GetKind(), std::span(&removal, 1), RealNow());
            !removed)
            return removed;
        // Their sessions are gone with them: every instance's connections that still hold one end it, as at a
        // sign-out, rather than serving a player who no longer exists until the session's expiry.
        const std::int64_t now = RealNow();
        // The body has "At" and no "Hash", the form that EndedSessions::Note takes as ending the
        // player's sessions up to that time. It is appended directly, since EndSessions needs a
        // Call and there is none here.
        transaction.Append({.kind = std::string(SessionEndedChange),
                            .subject = id,
                            .body = Json(Json::Object{{"At", Json(now)}}).Dump(),
                            .at = now});
        return {};
    });
    if (erased)
        out << "deleted player " << id << " and everything kept about them\n";
    return erased;
}

// Takes one NAME=COUNT: "Coin=50" gives the pair of "Coin" and 50. The name must match the list
// exactly, including case.
Result<std::pair<std::string, std::int64_t>> ParseGrant(std::string_view text)
{
    // Without an equals sign `find` gives npos and the name becomes the whole text, so "Coin"
    // alone would pass as a name; the test for npos is what refuses it.
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    if (equals == std::string_view::npos || std::ranges::find(InboxCounts, name) == std::end(InboxCounts))
        return Error{fmt::format("{} is not NAME=COUNT with NAME one of {}", text, fmt::join(InboxCounts, ", "))};
    // Must stay after the test for npos, as npos + 1 wraps round to 0 and would take the whole
    // text for digits.
    const std::string_view digits = text.substr(equals + 1);
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // from_chars stops at the first character that does not fit, so "12x" reads as 12 and is
    // refused because the end was not reached. "-5" reads well but is not positive, "+5" fails
    // since no plus sign is accepted, and a number too long for 64 bits sets the error.
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty() || count <= 0 || count > Largest)
        return Error{fmt::format("{}: the count must be a whole number from 1 to {}", text, Largest)};
    return std::pair(std::string(name), count);
}

Status GrantInbox(db::Database& database, std::int64_t now, const std::string& player, const Grants& grants,
                  const std::optional<std::string>& message)
{
    // Unlike ShowPlayer and DeletePlayer, a grant takes an id only, not an account name.
    if (!IsPlayerId(player))
        return Error{player + " is not a player id"};
    // The inbox is read, changed and written back within one write transaction. The write is the
    // last step, so an error on the way leaves the stored text as it was, even if earlier counts
    // were already added in memory.
    return database.Write([&](db::Transaction& transaction) -> Status {
        const Result<std::optional<db::PlayerRow>> found = db::FindPlayer(transaction, player);
        if (!found)
            return Error{found.Message()};
        if (!*found || (*found)->resident)
            return Error{"There is no player " + player};
        const Result<db::TextMap> data = db::ReadUserData(transaction, player, {std::string(Inbox)});
        if (!data)
            return Error{data.Message()};
        // A player with no stored inbox starts from an empty object, and the members are made as
        // they are needed.
        Json::Object inbox;
        if (const auto kept = data->find(std::string(Inbox)); kept != data->end()) {
            const Result<Json> parsed = Json::Parse(kept->second);
            if (!parsed || !parsed->AsObject())
                return Error{"The player's inbox is not an object: it was left as it is"};
            inbox = *parsed->AsObject();
        }
        // Finds a member by name, or adds it as null, and gives a reference to change it through.
        // Adding a member may move the others, so a reference must be used before the next call.
        auto member = [&](std::string_view name) -> Json& {
            const auto at = std::ranges::find_if(inbox, [&](const auto& pair) { return pair.first == name; });
            return at != inbox.end() ? at->second : inbox.emplace_back(std::string(name), Json()).second;
        };
        for (const auto& [name, count] : grants) {
            Json& value = member(name);
            // A missing count, or one that is not a whole number, starts from 0. With 2147483600
            // kept, a grant of 100 would come to 2147483700, over the limit of 2147483647, and the
            // whole grant is refused.
            const std::int64_t sum = value.AsInteger().value_or(0) + count;
            if (sum > Largest)
                return Error{fmt::format("{} would come to {}, more than {}", name, sum, Largest)};
            value = Json(sum);
        }
        // A new message replaces the old one; without one, a message from an earlier grant stays
        // in the inbox.
        if (message)
            member("Message") = Json(*message);
        // Each grant makes a new version of the record, so that a claim of an earlier one is told from it.
        Json& version = member(InboxVersion);
        // A record with no version yet gets 1, and one at 4 gets 5. The version rises by one for
        // the whole call, however many counts it grants.
        version = Json(version.AsInteger().value_or(0) + 1);
        const std::string text = Json(std::move(inbox)).Dump();
        return db::WriteUserData(transaction, player, Inbox, text);
    });
}

// Looks only in the database: a key that is authored but has no row there is reported as absent,
// though ListShared may show it.
Status GetShared(db::Database& database, bool titleData, const std::string& key, std::ostream& out)
{
    return database.Read([&](db::Transaction& transaction) -> Status {
        const Result<db::TextMap> found = db::ReadShared(transaction, TableOf(titleData), {key});
        if (!found)
            return Error{found.Message()};
        const auto value = found->find(key);
        if (value == found->end())
            return Error{"There is no " + std::string(titleData ? "title data" : "remote value") + " " + key};
        // Adds a line end only where the value lacks one, so that a text that ends its own last
        // line is not followed by an empty one.
        out << value->second << (value->second.ends_with('\n') ? "" : "\n");
        return {};
    });
}

Result<Authored> ReadAuthored(const std::filesystem::path& folder)
{
    // titleData holds parsed models and titleTexts the files' exact text. The schedule's key is
    // added to titleData alone, so CheckShared knows its shape while UnsetShared must treat it
    // apart.
    Authored authored;
    std::error_code error;
    // The title-data folder may be missing: with an error code given, the test is then false
    // instead of throwing, and reading goes on. The remote values below are required.
    if (std::filesystem::is_directory(folder / "title-data", error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder / "title-data", error)) {
            // Only regular files directly in the folder count, and the extension must be ".json"
            // in lower case.
            if (!entry.is_regular_file() || entry.path().extension() != ".json")
                continue;
            const std::optional<std::string> text = ReadText(entry.path());
            const Result<Json> parsed = text ? Json::Parse(*text) : Result<Json>(Error{"cannot be read"});
            if (!parsed)
                return Error{fmt::format("The authored {} is not JSON: {}", entry.path().string(), parsed.Message())};
            // The key is the file's name without its extension, so "Shop.json" would give the key
            // "Shop".
            authored.titleData.emplace(entry.path().stem().string(), *parsed);
            authored.titleTexts.emplace(entry.path().stem().string(), *text);
        }
    }
    // The shared schedule is planned by the server from its rule, not authored as a text; the operator may set it.
    authored.titleData.emplace(world::ScheduleKey, Json(Json::Object{{"Schedules", Json(Json::Array{})}}));
    const std::filesystem::path values = folder / "remote-values.json";
    const std::optional<std::string> text = ReadText(values);
    // An unreadable file is turned into a failed result, so that it and malformed JSON leave by
    // the same error.
    const Result<Json> parsed = text ? Json::Parse(*text) : Result<Json>(Error{"cannot be read"});
    if (!parsed || !parsed->AsObject())
        return Error{fmt::format("The authored remote values, {}, are missing or not a JSON object", values.string())};
    for (const auto& [key, value] : *parsed->AsObject())
        authored.remoteValues.emplace(key, value);
    return authored;
}

Status CheckShared(const Authored& authored, bool titleData, const std::string& key, const std::string& value)
{
    // The authored value serves as the model: its key must exist, and its kind sets what is
    // accepted.
    const auto& known = titleData ? authored.titleData : authored.remoteValues;
    const auto found = known.find(key);
    if (found == known.end()) {
        return Error{fmt::format("{} is not a {} that the game knows; `{} list` shows them", key,
                                 titleData ? "title data key" : "remote value", titleData ? "title-data" : "config")};
    }
    const Json& model = found->second;
    if (!titleData) {
        // A remote value authored as a text takes any text as it stands, without quotes, so it
        // must be let through before the parsing below.
        if (model.AsText())
            return {};
        const Result<Json> given = Json::Parse(value);
        // Kinds must agree, and a whole number must stay whole: a model of 5 takes 7 but not 2.5.
        // A model of 2.5 sets no such bound.
        const bool fits = given && given->GetKind() == model.GetKind() && (!model.AsInteger() || given->AsInteger());
        if (!fits)
            return Error{fmt::format("{} is {}, such as {}, not {}", key, Describe(model), model.Dump(), value)};
        return {};
    }
    const Result<Json> given = Json::Parse(value);
    if (!given)
        return Error{fmt::format("The value of {} is not JSON: {}", key, given.Message())};
    if (given->GetKind() != model.GetKind())
        return Error{fmt::format("The value of {} is {}, not {} as the authored one is", key, Describe(*given),
                                 Describe(model))};
    // For objects the fields are compared in both directions, so none may be missing and none
    // added. The check goes one level deep: what lies inside a field, or in the items of an array,
    // is not looked at.
    if (const Json::Object* fields = model.AsObject()) {
        const Json::Object& givenFields = *given->AsObject();
        for (const auto& [name, field] : *fields) {
            const auto at = std::ranges::find_if(givenFields, [&](const auto& pair) { return pair.first == name; });
            if (at == givenFields.end())
                return Error{fmt::format("The value of {} lacks the field {}", key, name)};
            // A null on either side fits, since an authored null says nothing of the kind
            // expected.
            if (!field.IsNull() && !at->second.IsNull() && at->second.GetKind() != field.GetKind())
                return Error{
                    fmt::format("The field {} of {} is {}, not {}", name, key, Describe(at->second), Describe(field))};
        }
        for (const auto& [name, ignored] : givenFields)
            if (std::ranges::find_if(*fields, [&](const auto& pair) { return pair.first == name; }) == fields->end())
                return Error{fmt::format("The value of {} has a field that the game does not read: {}", key, name)};
    }
    return {};
}

Status SetShared(db::Database& database, const Authored& authored, bool titleData, const std::string& key,
                 const std::string& value)
{
    // The key and the value are both checked before the transaction opens, so a refused value
    // costs no write.
    if (!IsKey(key))
        return Error{key + " is not a valid key"};
    if (Status fits = CheckShared(authored, titleData, key, value); !fits)
        return fits;
    return database.Write([&](db::Transaction& transaction) {
        return db::WriteShared(transaction, TableOf(titleData), key, value, true);
    });
}

Status ListShared(db::Database& database, const Authored* authored, bool titleData, std::ostream& out)
{
    return database.Read([&](db::Transaction& transaction) -> Status {
        Result<std::vector<db::SharedRow>> listed = db::ListShared(transaction, TableOf(titleData));
        if (!listed)
            return Error{listed.Message()};
        std::vector<db::SharedRow> rows = *std::move(listed);
        // Without an authored set the list holds only the database's rows. With one, authored keys
        // that have no row are added, and a key that has one keeps the database's value.
        if (authored) {
            // The number of rows before any is added. `holds` searches just those, and takes its
            // iterators anew at each call because push_back may move the rows.
            const std::size_t held = rows.size();
            const auto holds = [&](const std::string& key) {
                return std::ranges::find(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(held), key,
                                         &db::SharedRow::key) != rows.begin() + static_cast<std::ptrdiff_t>(held);
            };
            if (titleData) {
                for (const auto& [key, text] : authored->titleTexts)
                    if (!holds(key))
                        rows.push_back({.key = key, .value = text});
            } else {
                // Texts are shown bare and other values as JSON, the same form in which
                // CheckShared expects a remote value to be given.
                for (const auto& [key, value] : authored->remoteValues)
                    if (!holds(key))
                        rows.push_back({.key = key, .value = value.AsText() ? *value.AsText() : value.Dump()});
            }
            // In code point order, as the world lists them.
            std::ranges::sort(rows, {}, &db::SharedRow::key);
        }
        // Title data values are left out of the table; GetShared prints one in full.
        out << "KEY\tSET BY" << (titleData ? "" : "\tVALUE") << '\n';
        for (const db::SharedRow& row : rows) {
            out << row.key << '\t' << (row.byOperator ? "operator" : "authored");
            if (!titleData)
                out << '\t' << row.value;
            out << '\n';
        }
        return {};
    });
}

Status UnsetShared(db::Database& database, const Authored& authored, bool titleData, const std::string& key,
                   const std::optional<std::string>& publicUrl, const std::optional<std::filesystem::path>& pictures)
{
    // The authored value to put back, worked out before the write begins so that an unknown key or
    // a missing URL fails without touching the database.
    std::string value;
    if (titleData) {
        // The schedule has no authored text to restore, so its key is released without a value.
        // This must come before the search in titleTexts, which would report the key as unknown.
        if (key == world::ScheduleKey)
            return database.Write([&](db::Transaction& transaction) {
                return db::ReleaseShared(transaction, db::Shared::TitleData, key);
            });
        const auto found = authored.titleTexts.find(key);
        if (found == authored.titleTexts.end())
            return Error{key + " is not a title data key that the game knows; `title-data list` shows them"};
        const files::PictureFiles files(pictures);
        // Without a public URL an empty one is used just to see whether the text changes. If it
        // does, it names pictures and is refused rather than stored with incomplete addresses; if
        // not, no URL was needed.
        value = files::AddressPictureFolders(found->second, files, publicUrl.value_or(""));
        if (value != found->second && !publicUrl)
            return Error{fmt::format("{} names event pictures, whose address is the server's: give --public-url, "
                                     "as serve has it",
                                     key)};
    } else {
        const auto found = authored.remoteValues.find(key);
        if (found == authored.remoteValues.end())
            return Error{key + " is not a remote value that the game knows; `config list` shows them"};
        // Has to match the form ListShared shows: a text without quotes, anything else as JSON.
        value = found->second.AsText() ? *found->second.AsText() : found->second.Dump();
    }
    return database.Write(
        [&](db::Transaction& transaction) { return db::UnsetShared(transaction, TableOf(titleData), key, value); });
}

Status ListEvents(db::Database& database, std::ostream& out)
{
    return database.Read([&](db::Transaction& transaction) -> Status {
        const auto counts = db::EventCounts(transaction);
        if (!counts)
            return Error{counts.Message()};
        // One line for each event name, with its count after a tab; with no events nothing is
        // printed and the call still succeeds.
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
        // No pinned time is an error here rather than empty output, and differs from a failed
        // read, which is reported above.
        if (!*time)
            return Error{"no time is pinned: a server started with --pinned-clock pins one"};
        // Milliseconds are dropped, so 59999 prints as 59 seconds. The result is UTC in a form
        // that SetPinnedTime reads back.
        const std::time_t seconds = static_cast<std::time_t>(**time / 1000);
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        out << std::put_time(&utc, "%Y-%m-%d %H:%M:%S") << '\n';
        return {};
    });
}

Status SetPinnedTime(db::Database& database, std::string_view time)
{
    // sscanf needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(time);
    std::tm utc{};
    char tail = 0;
    // The count tells the forms apart: 5 for a time without seconds, which stay 0, and 6 with
    // them. Any character after the seconds fills `tail` and makes it 7, which is refused.
    const int read = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                                 &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &tail);
    // Keeps the numbers as typed, for the comparison after timegm. The copy must be taken before
    // the year and month are shifted to tm's count from 1900 and from 0.
    const std::tm given = utc;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    // Reads the fields as UTC and normalises them in place: 2027-02-30 turns into March 2, so the
    // month no longer matches the one given and the time is refused.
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
