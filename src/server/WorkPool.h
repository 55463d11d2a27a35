#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel::server {

/// A fixed set of threads with a bounded queue: a caller whose work does not fit is told at once, and answers "busy",
/// rather than waiting.
class WorkPool {
public:
    /// `onStart` runs first on each thread, to set it up.
    WorkPool(int threads, std::size_t capacity, std::function<void()> onStart = {});
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    /// False when the queue is full or the pool has stopped.
    bool TrySubmit(std::function<void()> work);

    /// Finishes the queued work, then joins the threads.
    void Stop();

private:
    void Serve();

    const std::size_t capacity;
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

} // namespace quorvel::server
