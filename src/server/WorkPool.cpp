#include "server/WorkPool.h"

#include <algorithm>
#include <system_error>

namespace quorvel::server {

namespace {
/// The pool whose thread this is, if any, and whether it is in a Blocking scope now.
thread_local WorkPool* ownPool = nullptr;
thread_local bool inBlocking = false;

void JoinAll(std::vector<std::thread>& threads)
{
    for (std::thread& thread : threads)
        if (thread.joinable())
            thread.join();
}
} // namespace

WorkPool::WorkPool(int threads, std::size_t capacity, std::function<void()> onStart)
    : size(std::size_t(std::max(threads, 1))), capacity(capacity), onStart(std::move(onStart)), idle(size)
{
    for (std::size_t index = 0; index < size; ++index)
        this->threads.emplace_back([this] { Serve(nullptr); });
}

WorkPool::~WorkPool()
{
    Stop();
}

bool WorkPool::TrySubmit(std::function<void()> work)
{
    std::vector<std::thread> gone;
    {
        const std::scoped_lock lock(mutex);
        if (stopping || queue.size() >= capacity)
            return false;
        queue.push_back(std::move(work));
        Wake();
        gone = TakeEnded();
    }
    JoinAll(gone);
    return true;
}

void WorkPool::Stop()
{
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    ready.notify_all();
    JoinAll(threads);
    std::vector<std::thread> gone;
    {
        std::unique_lock lock(mutex);
        sparesGone.wait(lock, [&] { return spares.empty(); });
        gone = TakeEnded();
    }
    JoinAll(gone);
}

void WorkPool::SetCapacity(std::size_t to)
{
    const std::scoped_lock lock(mutex);
    capacity = to;
}

std::size_t WorkPool::Spares() const
{
    const std::scoped_lock lock(mutex);
    return spares.size();
}

bool WorkPool::Runnable() const
{
    return !queue.empty() && running < size;
}

void WorkPool::Wake()
{
    const std::size_t free = size > running ? size - running : 0;
    // Threads that run, wait for work or are blocked are all the pool has: more runnable work than free threads means
    // that some worker is blocked, and its share of the processor is for a spare.
    if (std::min(queue.size(), free) > idle && spares.size() < MostSpares) {
        const Spare made = spares.emplace(spares.end());
        try {
            *made = std::thread([this, made] { Serve(&made); });
            ++idle;
        } catch (const std::system_error&) {
            // No thread to be had now: the work waits for one of the others to come back.
            spares.erase(made);
        }
    }
    ready.notify_one();
}

std::vector<std::thread> WorkPool::TakeEnded()
{
    return std::exchange(ended, {});
}

void WorkPool::Serve(const Spare* spare)
{
    ownPool = this;
    if (onStart)
        onStart();
    std::unique_lock lock(mutex);
    for (;;) {
        const auto go = [&] { return Runnable() || (stopping && queue.empty()); };
        const bool woken = spare ? ready.wait_for(lock, SpareKept, go) : (ready.wait(lock, go), true);
        if (!woken || queue.empty()) {
            --idle;
            if (spare) {
                ended.push_back(std::move(**spare));
                spares.erase(*spare);
                sparesGone.notify_all();
            }
            return;
        }
        std::function<void()> work = std::move(queue.front());
        queue.pop_front();
        // The others end once a stopping pool's queue is empty.
        if (stopping && queue.empty())
            ready.notify_all();
        --idle;
        ++running;
        lock.unlock();
        work();
        work = nullptr;
        lock.lock();
        --running;
        ++idle;
    }
}

WorkPool::Blocking::Blocking()
{
    if (!ownPool || inBlocking)
        return;
    pool = ownPool;
    inBlocking = true;
    std::vector<std::thread> gone;
    {
        const std::scoped_lock lock(pool->mutex);
        --pool->running;
        pool->Wake();
        gone = pool->TakeEnded();
    }
    JoinAll(gone);
}

WorkPool::Blocking::~Blocking()
{
    if (!pool)
        return;
    const std::scoped_lock lock(pool->mutex);
    ++pool->running;
    inBlocking = false;
}

} // namespace quorvel::server
