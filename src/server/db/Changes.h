#pragma once

#include "server/db/Sql.h"

#include <span>
#include <string>
#include <vector>

// Every change is also written to the change table, in the transaction that makes it, with a sequence number taken
// last, under the one row lock of feed_head: so the numbers are in commit order, and an instance that reads the table
// in order sees every change once, in the order the database made them.

namespace quorvel::server::db {

struct Change {
    std::int64_t seq = 0;
    std::int64_t at = 0;
    /// What changed: "statistic", ... Only what a listener follows is written here.
    std::string kind;
    /// Whose, or which: a player id, a key.
    std::string subject;
    /// JSON text, for the listeners.
    std::string body;
};

/// Appends the changes that a batch of writes made, in one statement, with a range of sequence numbers taken under
/// the head's row lock: call it last in the transaction. Gives the first change's number.
Result<std::int64_t> AppendChanges(Transaction& transaction, std::span<const NewChange> changes);

/// The two statements that append a batch's changes: the head's move, whose one row holds the last number taken, and
/// the changes' insert, which numbers them from the moved head. The second needs no answer of the first, so that a
/// database may send both at once.
struct ChangeStatements {
    std::string head;
    std::vector<Value> headValues;
    std::string insert;
    std::vector<Value> insertValues;
};
ChangeStatements StatementsToAppend(std::span<const NewChange> changes);
/// The first change's number, from the head's answer.
Result<std::int64_t> FirstAppended(const Rows& head, std::size_t count);

/// One change, at once: for a write of its own (the operator's commands). Gives the change's sequence number.
Result<std::int64_t> AppendChange(Transaction& transaction, std::string_view kind, std::string_view subject,
                                  std::string_view body, std::int64_t now);

/// At most `limit` changes after `seq`, in order.
Result<std::vector<Change>> ChangesAfter(Transaction& transaction, std::int64_t seq, int limit);
Result<std::int64_t> LastChange(Transaction& transaction);

/// What a write answered, under the id its sender gave it, so that the same write sent again answers the same.
struct WriteAnswer {
    /// The operation that the id was given to.
    std::string operation;
    /// The answer's JSON text.
    std::string answer;
};

Result<std::optional<WriteAnswer>> FindWriteAnswer(Transaction& transaction, std::string_view player,
                                                   std::string_view writeId);
Status KeepWriteAnswer(Transaction& transaction, std::string_view player, std::string_view writeId,
                       std::string_view operation, std::string_view answer, std::int64_t now);
/// Write ids are kept a day.
Status ForgetOldWrites(Transaction& transaction, std::int64_t before);
/// Every instance has read a change long before it is a day old.
Status ForgetOldChanges(Transaction& transaction, std::int64_t before);

} // namespace quorvel::server::db
