#pragma once

#include "server/db/Changes.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace quorvel::server {

/// This instance's reading of the change table, in sequence order. A write is answered only once the feed has passed
/// its change, so that the writer's next read, and its own listeners, see it first.
class Feed {
public:
    using Listener = std::function<void(const db::Change& change)>;

    explicit Feed(db::Database& database) : database(database) {}

    /// Starts at the table's end: what came before is in the tables themselves.
    Status Start();

    /// Called on the feed's thread, in sequence order. Add every listener before Start.
    void Listen(Listener listener) { listeners.push_back(std::move(listener)); }

    /// Reads what is new. Returns once the feed has passed `seq`, or when the table cannot be read.
    Status CatchUp(std::int64_t seq);

    /// Reads whatever is new, from this instance or another.
    Status Poll();

    std::int64_t Position() const;

private:
    /// Hands on the next changes after the position; false when there were none. Under the lock.
    Result<bool> ReadBatch();

    db::Database& database;
    std::vector<Listener> listeners;
    mutable std::mutex mutex;
    std::int64_t position = 0;
};

} // namespace quorvel::server
