#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel::server {

/// A set of threads with a bounded queue: a caller whose work does not fit is told at once, and answers "busy",
/// rather than waiting.
///
/// At most `threads` of them run work at once. A worker that waits on something other than the processor (its write's
/// commit, the feed) says so with a Blocking scope: while it waits, another thread takes the queued work, a spare one
/// made when none is free, so that the writes that wait together can be many while the threads that run stay few.
/// Spares are made only while a worker waits and work is queued, and end after a while with nothing to do.
class WorkPool {
public:
    /// Spare threads beside the pool's own at most: as many writes as one commit takes can wait at once.
    static constexpr std::size_t MostSpares = 64;
    /// How long a spare with nothing to do is kept before it ends.
    static constexpr std::chrono::seconds SpareKept{10};

    /// `onStart` runs first on each thread, spares too, to set it up.
    WorkPool(int threads, std::size_t capacity, std::function<void()> onStart = {});
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    /// False when the queue is full or the pool has stopped.
    bool TrySubmit(std::function<void()> work);

    /// Finishes the queued work, waits for the work that runs or waits, then joins the threads.
    void Stop();

    /// The spare threads alive now.
    std::size_t Spares() const;

    /// How much work may wait from now on; what waits beyond a smaller bound still runs.
    void SetCapacity(std::size_t to);

    /// While it lives, the pool's worker that made it counts as waiting, not running; on any other thread it does
    /// nothing. When it ends the worker goes on at once, even when that makes more run than the pool's size for a
    /// while: no new work starts until they are back within it.
    class Blocking {
    public:
        Blocking();
        ~Blocking();
        Blocking(const Blocking&) = delete;
        Blocking& operator=(const Blocking&) = delete;

    private:
        WorkPool* pool = nullptr;
    };

private:
    using Spare = std::list<std::thread>::iterator;

    /// Takes queued work until the pool stops; a spare also ends after SpareKept with nothing to do.
    void Serve(const Spare* spare);
    /// Whether a free thread may take the front of the queue now.
    bool Runnable() const;
    /// Makes a spare when more work could run now than there are free threads to take it; wakes one otherwise.
    void Wake();
    /// The ended spares, to be joined outside the lock.
    std::vector<std::thread> TakeEnded();

    const std::size_t size;
    std::size_t capacity;
    const std::function<void()> onStart;
    mutable std::mutex mutex;
    std::condition_variable ready;
    std::condition_variable sparesGone;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    /// Threads that run work and are not in a Blocking scope.
    std::size_t running = 0;
    /// Threads that wait for work (or are about to).
    std::size_t idle = 0;
    std::vector<std::thread> threads;
    std::list<std::thread> spares;
    std::vector<std::thread> ended;
};

} // namespace quorvel::server
