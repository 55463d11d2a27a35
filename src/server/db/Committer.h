#pragma once

#include "server/db/Sql.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

// The one thread that commits a database's writes. The writes that arrive while a batch commits wait for the next,
// which takes them all, up to MostInBatch, into one transaction: one commit, and so one flush, serves them all. Each
// kind of database says how a batch is committed; the waiting and the figures are the same for both.

namespace quorvel::server::db {

class Committer {
public:
    /// Writes committed together at most.
    static constexpr std::size_t MostInBatch = 64;

    /// A write waiting for the committer, on the stack of the thread that asked for it.
    struct Waiting {
        const Work* work = nullptr;
        Status status;
        /// The sequence number of the write's last change, or 0.
        std::int64_t lastChange = 0;
        std::chrono::steady_clock::time_point queued;
        /// The player whose write it mostly is, by whom a batch may order its writes (Database::WriteFor); or empty.
        std::string_view player;
        bool finished = false;
    };
    using Batch = std::vector<Waiting*>;
    /// Runs the batch in one transaction and sets each write's status and last change.
    using CommitBatch = std::function<void(const Batch& batch)>;
    /// Runs on the committer's thread once a batch has been answered, before the next begins: work that needs the
    /// writer to itself and that no write should wait for.
    using BetweenBatches = std::function<void()>;

    explicit Committer(CommitBatch commit, BetweenBatches between = {})
        : commit(std::move(commit)), between(std::move(between))
    {}
    ~Committer() { Stop(); }
    Committer(const Committer&) = delete;
    Committer& operator=(const Committer&) = delete;

    void Start();
    /// Commits what is queued, then joins the thread; later writes fail at once.
    void Stop();

    /// Waits for the batch that holds `work` to commit.
    Status Write(const Work& work, std::int64_t* lastChange, std::string_view player = {});

    /// Hears of each batch: how many writes it held, how long the oldest of them waited for it, and how long it took.
    /// Set it before the first write.
    void Observe(CommitObserver observer);

private:
    void Run();

    const CommitBatch commit;
    const BetweenBatches between;
    CommitObserver observer;
    std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable done;
    std::deque<Waiting*> queue;
    bool stopping = false;
    std::thread thread;
};

} // namespace quorvel::server::db
