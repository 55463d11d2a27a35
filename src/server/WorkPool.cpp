#include "server/WorkPool.h"

namespace quorvel::server {

WorkPool::WorkPool(int threads, std::size_t capacity, std::function<void()> onStart) : capacity(capacity)
{
    for (int index = 0; index < threads; ++index) {
        this->threads.emplace_back([this, onStart] {
            if (onStart)
                onStart();
            Serve();
        });
    }
}

WorkPool::~WorkPool()
{
    Stop();
}

bool WorkPool::TrySubmit(std::function<void()> work)
{
    {
        const std::scoped_lock lock(mutex);
        if (stopping || queue.size() >= capacity)
            return false;
        queue.push_back(std::move(work));
    }
    ready.notify_one();
    return true;
}

void WorkPool::Stop()
{
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    ready.notify_all();
    for (std::thread& thread : threads) {
        if (thread.joinable())
            thread.join();
    }
}

void WorkPool::Serve()
{
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return stopping || !queue.empty(); });
            if (queue.empty())
                return;
            work = std::move(queue.front());
            queue.pop_front();
        }
        work();
    }
}

} // namespace quorvel::server
