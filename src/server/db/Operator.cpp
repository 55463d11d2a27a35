/*
 * Looks players up by account, lists what they keep, erases them, and lists or resets rows of the
 * two shared tables. The functions run inside the caller's transaction and neither begin nor
 * commit one. An erasure that fails part-way returns its error with the earlier deletes still
 * pending, so the caller has to let that error end the transaction for them to be taken back.
 */
#include "server/db/Operator.h"

#include "engine/data/Json.h"

#include <fmt/format.h>

namespace quorvel::server::db {
namespace {

/// Every table that keeps rows of one player, and its column that names the player, the players table last.
constexpr std::pair<std::string_view, std::string_view> PlayerTables[] = {
    {"devices", "player"},        {"sessions", "player"},          {"user_data", "player"},
    {"statistics", "player"},     {"write_ids", "player"},         {"event_members", "player"},
    {"race_opponents", "player"}, {"tournament_groups", "player"}, {"purchases", "player"},
    {"residents", "player"},      {"group_members", "player"},     {"group_applications", "player"},
    {"inbox_reads", "player"},    {"tree_presence", "player"},     {"groups_made", "player"},
};

// A table name cannot be bound as a parameter, so it is formatted into the SQL; it comes from
// these two literals and not from a caller's text.
std::string_view TableName(Shared table)
{
    return table == Shared::TitleData ? "title_data" : "remote_values";
}

} // namespace

Result<std::vector<std::pair<std::string, std::string>>> AccountNames(Transaction& transaction)
{
    // Accounts not tied to a player are filtered out here, so the first column is never null
    // below. The rows come in no set order.
    const Result<Rows> rows = transaction.Run("SELECT player, name FROM accounts WHERE player IS NOT NULL");
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::pair<std::string, std::string>> names;
    for (const Row& row : *rows)
        names.emplace_back(row.Text(0), row.Text(1));
    return names;
}

Result<std::optional<std::string>> PlayerOfAccount(Transaction& transaction, std::string_view name)
{
    const auto row = transaction.RunOne("SELECT player FROM accounts WHERE name = ?", {std::string(name)});
    if (!row)
        return Error{row.Message()};
    // A name that no account has and an account with a null player give the same empty answer; the
    // caller cannot tell them apart.
    if (!*row || (*row)->IsNull(0))
        return std::optional<std::string>();
    return std::optional((*row)->Text(0));
}

Result<std::int64_t> DeviceCount(Transaction& transaction, std::string_view player)
{
    const auto row = transaction.RunOne("SELECT COUNT(*) FROM devices WHERE player = ?", {std::string(player)});
    if (!row)
        return Error{row.Message()};
    return *row ? (*row)->Int(0) : 0;
}

Result<std::vector<std::string>> UserDataKeys(Transaction& transaction, std::string_view player)
{
    // COLLATE "C" compares bytes, so the order does not follow the database's locale: "Z" comes
    // before "a".
    const Result<Rows> rows =
        transaction.Run("SELECT key FROM user_data WHERE player = ? ORDER BY key COLLATE \"C\"", {std::string(player)});
    if (!rows)
        return Error{rows.Message()};
    std::vector<std::string> keys;
    for (const Row& row : *rows)
        keys.push_back(row.Text(0));
    return keys;
}

// Deletes in an order that matters: first the tables keyed by account name, then the accounts,
// then the tables keyed by player id, then matching feedback, and the player's own row last. The
// first statement that fails ends the erasure.
Status ErasePlayer(Transaction& transaction, std::string_view player, std::optional<std::string_view> email)
{
    const std::string id(player);
    const auto run = [&](const std::string& sql, std::initializer_list<Value> parameters) -> Status {
        const Result<Rows> done = transaction.Run(sql, parameters);
        return done ? Status{} : Status(Error{done.Message()});
    };
    if (Status done =
            run("DELETE FROM identity_tokens WHERE account IN (SELECT name FROM accounts WHERE player = ?)", {id});
        !done)
        return done;
    if (Status done =
            run("DELETE FROM known_guessers WHERE account IN (SELECT name FROM accounts WHERE player = ?)", {id});
        !done)
        return done;
    for (const char* table : {"guess_waits", "guess_days"})
        if (Status done =
                run(fmt::format("DELETE FROM {} WHERE account IN (SELECT name FROM accounts WHERE player = ?)", table),
                    {id});
            !done)
            return done;
    // Only now, because the deletes above find the account names through this table; with the
    // accounts gone first, their subqueries would match nothing and leave those rows behind.
    if (Status done = run("DELETE FROM accounts WHERE player = ?", {id}); !done)
        return done;
    for (const auto& [table, column] : PlayerTables)
        if (Status done = run(fmt::format("DELETE FROM {} WHERE {} = ?", table, column), {id}); !done)
            return done;
    if (email) {
        // The feedback is kept as it came; its sender is known only by the address they gave.
        const Result<Rows> rows = transaction.Run("SELECT id, body FROM feedback");
        if (!rows)
            return Error{rows.Message()};
        // The rows were all read into memory by Run, so deleting from the table inside the loop
        // does not disturb it.
        for (const Row& row : *rows) {
            const Result<Json> body = Json::Parse(row.Text(1));
            // A body that is not JSON, is not an object or has no text under "email" gives no
            // sender, and its feedback stays. The comparison below is exact, letter case included.
            const std::string* sender = body && body->AsObject() ? (*body)["email"].AsText() : nullptr;
            if (sender && *sender == *email)
                if (Status done = run("DELETE FROM feedback WHERE id = ?", {row.Text(0)}); !done)
                    return done;
        }
    }
    return run("DELETE FROM players WHERE id = ?", {id});
}

Result<std::vector<SharedRow>> ListShared(Transaction& transaction, Shared table)
{
    const Result<Rows> rows = transaction.Run(
        fmt::format("SELECT key, value, by_operator FROM {} ORDER BY key COLLATE \"C\"", TableName(table)));
    if (!rows)
        return Error{rows.Message()};
    std::vector<SharedRow> shared;
    for (const Row& row : *rows)
        shared.push_back({.key = row.Text(0), .value = row.Text(1), .byOperator = row.Int(2) != 0});
    return shared;
}

// Unlike WriteShared for an authored value, this update has no condition on by_operator, so it
// replaces a value the operator set and clears the mark in one statement. A key not yet in the
// table is inserted.
Status UnsetShared(Transaction& transaction, Shared table, std::string_view key, std::string_view value)
{
    const Result<Rows> done =
        transaction.Run(fmt::format("INSERT INTO {0} (key, value, by_operator) VALUES (?, ?, 0) ON CONFLICT (key) DO "
                                    "UPDATE SET value = excluded.value, by_operator = 0",
                                    TableName(table)),
                        {std::string(key), std::string(value)});
    return done ? Status{} : Status(Error{done.Message()});
}

// Only the mark is cleared. The next WriteShared with `byOperator` false then passes its
// by_operator = 0 condition and replaces the value. A key that is not in the table changes nothing
// and still gives success.
Status ReleaseShared(Transaction& transaction, Shared table, std::string_view key)
{
    const Result<Rows> done = transaction.Run(
        fmt::format("UPDATE {} SET by_operator = 0 WHERE key = ?", TableName(table)), {std::string(key)});
    return done ? Status{} : Status(Error{done.Message()});
}

} // namespace quorvel::server::db
