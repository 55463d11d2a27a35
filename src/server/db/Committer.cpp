/*
 * Lets many threads share one committing thread. Write queues a record that lives on its own stack
 * and sleeps until Run has committed the batch holding it and marked it finished. The mutex guards
 * the queue and the flags but is not held during the commit, so new writes can queue meanwhile.
 */
#include "server/db/Committer.h"

#include "server/WorkPool.h"

#include <algorithm>

namespace quorvel::server::db {

void Committer::Start()
{
    thread = std::thread([this] { Run(); });
}

void Committer::Stop()
{
    {
        // Write checks the flag under this same lock, so no write can join the queue after Run has
        // found it empty and returned.
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    arrived.notify_all();
    if (thread.joinable())
        thread.join();
}

void Committer::Observe(CommitObserver observer)
{
    const std::scoped_lock lock(mutex);
    this->observer = std::move(observer);
}

Status Committer::Write(const Work& work, std::int64_t* lastChange, std::string_view player)
{
    Waiting waiting{.work = &work, .queued = std::chrono::steady_clock::now(), .player = player};
    // The thread is the pool's again while the batch commits: its next requests, and the writes that join this batch,
    // are taken meanwhile.
    const WorkPool::Blocking blocking;
    std::unique_lock lock(mutex);
    if (stopping)
        return Error{"The database is closing"};
    queue.push_back(&waiting);
    arrived.notify_one();
    done.wait(lock, [&] { return waiting.finished; });
    if (lastChange)
        *lastChange = waiting.lastChange;
    return std::move(waiting.status);
}

void Committer::Run()
{
    Batch batch;
    CommitObserver observed;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            arrived.wait(lock, [&] { return stopping || !queue.empty(); });
            // Stopping alone does not end the loop: with 100 writes queued, batches of 64 and 36
            // are still committed first.
            if (queue.empty())
                return;
            const std::size_t count = std::min(queue.size(), MostInBatch);
            batch.assign(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
            if (observer && !observed)
                observed = observer;
        }
        const auto start = std::chrono::steady_clock::now();
        commit(batch);
        if (observed)
            observed(batch.size(), start - batch.front()->queued, std::chrono::steady_clock::now() - start);
        {
            const std::scoped_lock lock(mutex);
            // Once the lock is released, a writer may return and its record is gone, so the
            // batch's pointers must not be followed after this block.
            for (Waiting* waiting : batch)
                waiting->finished = true;
        }
        done.notify_all();
        if (between)
            between();
    }
}

} // namespace quorvel::server::db
