/*
 * Appends numbered rows to the change table, reads them back in order, and keeps the answers of
 * past writes by player and write id. Numbers come from the single feed_head row, which an append
 * moves before it inserts, so both statements must share one transaction: a rollback then takes
 * back the number along with the row. Appending in a batch goes through StatementsToAppend for the
 * SQL and FirstAppended for the arithmetic, while the two Forget functions trim the tables by age.
 */
#include "server/db/Changes.h"

namespace quorvel::server::db {

Result<std::int64_t> AppendChange(Transaction& transaction, std::string_view kind, std::string_view subject,
                                  std::string_view body, std::int64_t now)
{
    const auto head = transaction.RunOne("UPDATE feed_head SET seq = seq + 1 WHERE one = 1 RETURNING seq");
    if (!head)
        return Error{head.Message()};
    // The query worked but matched no row: without a head there is no number to give, so nothing
    // is inserted.
    if (!*head)
        return Error{"The change table has no head"};
    const std::int64_t seq = (*head)->Int(0);
    const Result<Rows> added =
        transaction.Run("INSERT INTO changes (seq, at, kind, subject, body) VALUES (?, ?, ?, ?, ?)",
                        {seq, now, std::string(kind), std::string(subject), std::string(body)});
    return added ? Result<std::int64_t>(seq) : Error{added.Message()};
}

// Needs at least one change, since VALUES with no rows is not valid SQL; AppendChanges returns
// before calling it with none.
ChangeStatements StatementsToAppend(std::span<const NewChange> changes)
{
    const std::int64_t count = static_cast<std::int64_t>(changes.size());
    ChangeStatements statements{.head = "UPDATE feed_head SET seq = seq + ? WHERE one = 1 RETURNING seq",
                                .headValues = {count}};
    // Numbered from the head that the statement before moved, so that neither waits for the other's answer.
    statements.insert = "INSERT INTO changes (seq, at, kind, subject, body) "
                        "SELECT head.seq - ? + added.column1, added.column2, added.column3, added.column4, "
                        "added.column5 FROM feed_head AS head, (VALUES ";
    statements.insertValues.reserve(changes.size() * 5 + 1);
    // The order of the values must follow the placeholders: the count first, then five for each
    // change, so two changes bind eleven values.
    statements.insertValues.emplace_back(count);
    for (std::size_t index = 0; index < changes.size(); ++index) {
        statements.insert += index == 0 ? "" : ", ";
        // The casts give PostgreSQL the integer types that the subtraction and the columns need,
        // as it would otherwise take bare placeholders in a VALUES list as text.
        statements.insert += "(CAST(? AS BIGINT), CAST(? AS BIGINT), ?, ?, ?)";
        const NewChange& change = changes[index];
        // Counted from 1: with the head moved from 10 to 13 for three changes, they get 13 - 3 + 1
        // = 11, then 12 and 13.
        statements.insertValues.emplace_back(static_cast<std::int64_t>(index + 1));
        statements.insertValues.emplace_back(change.at);
        statements.insertValues.emplace_back(change.kind);
        statements.insertValues.emplace_back(change.subject);
        statements.insertValues.emplace_back(change.body);
    }
    statements.insert += ") AS added WHERE head.one = 1";
    return statements;
}

Result<std::int64_t> FirstAppended(const Rows& head, std::size_t count)
{
    if (head.empty())
        return Error{"The change table has no head"};
    // The same sum as the insert makes for its first row: a head of 13 after three changes gives
    // 11. The count must be the one the head was moved by.
    return head.front().Int(0) - static_cast<std::int64_t>(count) + 1;
}

Result<std::int64_t> AppendChanges(Transaction& transaction, std::span<const NewChange> changes)
{
    // No changes leave the head unmoved and give 0 in place of a number.
    if (changes.empty())
        return std::int64_t{0};
    const ChangeStatements statements = StatementsToAppend(changes);
    const Result<Rows> head = transaction.Run(statements.head, statements.headValues);
    if (!head)
        return Error{head.Message()};
    const Result<std::int64_t> first = FirstAppended(*head, changes.size());
    if (!first)
        return first;
    if (Status added = transaction.Send(statements.insert, statements.insertValues); !added)
        return Error{added.Message()};
    return first;
}

// The bound is exclusive, so a reader passes the last number it has handled and goes on from there
// when the limit cut the list short.
Result<std::vector<Change>> ChangesAfter(Transaction& transaction, std::int64_t seq, int limit)
{
    const Result<Rows> rows =
        transaction.Run("SELECT seq, at, kind, subject, body FROM changes WHERE seq > ? ORDER BY seq LIMIT ?",
                        {seq, std::int64_t{limit}});
    if (!rows)
        return Error{rows.Message()};
    std::vector<Change> changes;
    for (const Row& row : *rows)
        changes.push_back({row.Int(0), row.Int(1), row.Text(2), row.Text(3), row.Text(4)});
    return changes;
}

// Read from the head and not from the rows, so the number stands even after ForgetOldChanges has
// deleted them. A missing head gives 0 here, not an error.
Result<std::int64_t> LastChange(Transaction& transaction)
{
    const auto head = transaction.RunOne("SELECT seq FROM feed_head WHERE one = 1");
    if (!head)
        return Error{head.Message()};
    return *head ? (*head)->Int(0) : 0;
}

// An empty optional means that this player has no write under the id, which differs from a failed
// query. The same id from another player does not match.
Result<std::optional<WriteAnswer>> FindWriteAnswer(Transaction& transaction, std::string_view player,
                                                   std::string_view writeId)
{
    const auto row = transaction.RunOne("SELECT operation, answer FROM write_ids WHERE player = ? AND id = ?",
                                        {std::string(player), std::string(writeId)});
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<WriteAnswer>{};
    return std::optional(WriteAnswer{.operation = (*row)->Text(0), .answer = (*row)->Text(1)});
}

// Belongs in the transaction of the write it answers for, so that the two are committed or rolled
// back together.
Status KeepWriteAnswer(Transaction& transaction, std::string_view player, std::string_view writeId,
                       std::string_view operation, std::string_view answer, std::int64_t now)
{
    return transaction.Send(
        "INSERT INTO write_ids (player, id, operation, answer, created) VALUES (?, ?, ?, ?, ?)",
        {std::string(player), std::string(writeId), std::string(operation), std::string(answer), now});
}

// The argument is a point in time, not an age; a row created exactly then stays.
Status ForgetOldWrites(Transaction& transaction, std::int64_t before)
{
    const Result<Rows> done = transaction.Run("DELETE FROM write_ids WHERE created < ?", {before});
    return done ? Status{} : Error{done.Message()};
}

// The head is left alone, so the numbers of deleted changes are not given out again.
Status ForgetOldChanges(Transaction& transaction, std::int64_t before)
{
    const Result<Rows> done = transaction.Run("DELETE FROM changes WHERE at < ?", {before});
    return done ? Status{} : Error{done.Message()};
}

} // namespace quorvel::server::db
