/*
 * Keeps one pinned time as decimal text in the world table and announces it through the change
 * table. PinTime writes the row and appends the change in one transaction, so neither is committed
 * without the other; PinnedTimeOf takes the time from the change itself, with no query.
 */
#include "server/db/PinnedTime.h"

#include <charconv>
#include <string>

namespace quorvel::server::db {

Result<std::optional<std::int64_t>> ReadPinnedTime(Transaction& transaction)
{
    const Result<std::optional<Row>> row = transaction.RunOne("SELECT value FROM world WHERE key = 'pinned_time'");
    if (!row)
        return Error{row.Message()};
    if (!*row)
        return std::optional<std::int64_t>{};
    const std::string text = (**row).Text(0);
    std::int64_t milliseconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
    // from_chars stops at the first character that is no digit, so without the check on `end` a
    // text of "12x" would pass as 12.
    if (error != std::errc{} || end != text.data() + text.size())
        return Error{"The pinned time is not a number: " + text};
    return std::optional<std::int64_t>{milliseconds};
}

Status PinTime(Transaction& transaction, std::int64_t milliseconds)
{
    const Result<std::optional<std::int64_t>> there = ReadPinnedTime(transaction);
    if (!there)
        return Error{there.Message()};
    const Result<Rows> written =
        *there ? transaction.Run("UPDATE world SET value = ? WHERE key = 'pinned_time'", {std::to_string(milliseconds)})
               : transaction.Run("INSERT INTO world (key, value) VALUES ('pinned_time', ?)",
                                 {std::to_string(milliseconds)});
    if (!written)
        return Error{written.Message()};
    const Result<std::int64_t> told =
        AppendChange(transaction, PinnedTimeChange, "", std::to_string(milliseconds), milliseconds);
    return told ? Status{} : Error{told.Message()};
}

// The change's kind is not looked at here; the caller matches it against PinnedTimeChange first.
std::optional<std::int64_t> PinnedTimeOf(const Change& change)
{
    std::int64_t milliseconds = 0;
    const std::string& text = change.body;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), milliseconds);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return milliseconds;
}

} // namespace quorvel::server::db
