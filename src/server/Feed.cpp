#include "server/Feed.h"

namespace quorvel::server {

Status Feed::Start()
{
    // The feed's lock is never taken inside a transaction: CatchUp takes them the other way round.
    std::int64_t last = 0;
    const Status read = database.Read([&](db::Transaction& transaction) -> Status {
        const Result<std::int64_t> found = db::LastChange(transaction);
        if (!found)
            return Error{found.Message()};
        last = *found;
        return {};
    });
    if (!read)
        return read;
    const std::scoped_lock lock(mutex);
    position = last;
    return {};
}

Result<bool> Feed::ReadBatch()
{
    std::vector<db::Change> changes;
    const Status read = database.Read([&](db::Transaction& transaction) -> Status {
        Result<std::vector<db::Change>> found = db::ChangesAfter(transaction, position, 500);
        if (!found)
            return Error{found.Message()};
        changes = std::move(*found);
        return {};
    });
    if (!read)
        return Error{read.Message()};
    for (const db::Change& change : changes) {
        for (const Listener& listener : listeners)
            listener(change);
        position = change.seq;
    }
    return !changes.empty();
}

Status Feed::CatchUp(std::int64_t seq)
{
    const std::scoped_lock lock(mutex);
    while (position < seq) {
        const Result<bool> read = ReadBatch();
        if (!read)
            return Error{read.Message()};
        if (!*read)
            return Error{"The change " + std::to_string(seq) + " is not in the change table"};
    }
    return {};
}

Status Feed::Poll()
{
    const std::scoped_lock lock(mutex);
    for (;;) {
        const Result<bool> read = ReadBatch();
        if (!read)
            return Error{read.Message()};
        if (!*read)
            return {};
    }
}

std::int64_t Feed::Position() const
{
    const std::scoped_lock lock(mutex);
    return position;
}

} // namespace quorvel::server
