#pragma once

#include "engine/core/Result.h"

#include <chrono>
#include <memory>
#include <string_view>

// What wakes a feed when the change table has grown. It only wakes: the feed reads the table to learn what changed,
// so a lost or doubled signal costs a read and loses nothing.

namespace quorvel::server::db {

class ChangeSignal {
public:
    virtual ~ChangeSignal() = default;

    /// Returns once woken, or after `longest`. Called by the one thread that follows the table.
    virtual void Wait(std::chrono::milliseconds longest) = 0;
    /// This instance wrote a change: wakes its waiter at once. Any thread; never blocks.
    virtual void Ring() = 0;
    /// Wakes the waiter for good: every later Wait returns at once.
    virtual void Stop() = 0;
};

/// For the database at `address`: on PostgreSQL a connection of its own that listens for every instance's commits; on
/// SQLite, this instance's own rings and the writes of other processes to the file. `name` is what the listening
/// connection is named in the database (OpenOptions::name).
Result<std::unique_ptr<ChangeSignal>> OpenChangeSignal(std::string_view address, std::string_view name = {});

} // namespace quorvel::server::db
