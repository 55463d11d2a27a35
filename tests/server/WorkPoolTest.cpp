/*
 * Checks a pool whose jobs may mark a wait with a Blocking scope, upon which a spare thread can
 * take over the queue. Jobs supplies work that computes briefly and then waits until LetGo,
 * counted under one mutex, so that a test can hold many jobs at the same point and look at the
 * pool. The tests cover the bounds on computing threads, spares and queue, and that Stop finishes
 * the queued work.
 */
#include "server/WorkPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace quorvel::server {
namespace {

using namespace std::chrono_literals;

/// Jobs that compute a moment and then wait in a Blocking scope until let go, counting what they do.
struct Jobs {
    std::mutex mutex;
    std::condition_variable changed;
    bool letGo = false;
    int computing = 0;
    int mostComputing = 0;
    int waiting = 0;
    int mostWaiting = 0;
    int done = 0;

    std::function<void()> Job()
    {
        return [this] {
            {
                const std::scoped_lock lock(mutex);
                mostComputing = std::max(mostComputing, ++computing);
            }
            std::this_thread::sleep_for(1ms);
            {
                const std::scoped_lock lock(mutex);
                --computing;
            }
            // Opened only after `computing` was lowered. The other way round, a spare could start
            // while this job still counted, and mostComputing could pass the pool's size.
            const WorkPool::Blocking blocking;
            std::unique_lock lock(mutex);
            mostWaiting = std::max(mostWaiting, ++waiting);
            changed.notify_all();
            changed.wait(lock, [&] { return letGo; });
            --waiting;
            ++done;
            changed.notify_all();
        };
    }

    /// Whether `test` holds within a few seconds.
    bool Within(const std::function<bool()>& test)
    {
        std::unique_lock lock(mutex);
        // The test runs with the mutex held, so it may read the counters but must not lock it
        // again.
        return changed.wait_for(lock, 10s, test);
    }

    void LetGo()
    {
        {
            const std::scoped_lock lock(mutex);
            // Never set back, so a job that starts later passes its wait at once.
            letGo = true;
        }
        changed.notify_all();
    }
};

TEST(WorkPool, WorkersThatWaitLetSparesTakeTheQueueWhileNoMoreThanThePoolsSizeCompute)
{
    Jobs jobs;
    WorkPool pool(2, 100);
    for (int job = 0; job < 20; ++job)
        ASSERT_TRUE(pool.TrySubmit(jobs.Job()));
    EXPECT_TRUE(jobs.Within([&] { return jobs.waiting == 20; })) << "every job waits at once: " << jobs.waiting;
    EXPECT_LE(jobs.mostComputing, 2) << "the threads that compute stay at the pool's size";
    // Twenty waiting jobs hold twenty threads: the pool's 2 and 18 spares.
    EXPECT_EQ(pool.Spares(), 18u);
    jobs.LetGo();
    EXPECT_TRUE(jobs.Within([&] { return jobs.done == 20; }));

    // Work that never waits makes no more threads; the spares at hand may take it until they end.
    std::atomic<int> quick = 0;
    for (int job = 0; job < 50; ++job)
        ASSERT_TRUE(pool.TrySubmit([&] { ++quick; }));
    EXPECT_LE(pool.Spares(), 18u);
    pool.Stop();
    EXPECT_EQ(quick, 50);
    EXPECT_EQ(pool.Spares(), 0u);
}

TEST(WorkPool, WorkThatNeverWaitsMakesNoSpareAndAFullQueueIsRefused)
{
    WorkPool pool(1, 2);
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::promise<void> began;
    // Waiting outside a Blocking scope holds the thread, as any computing work does.
    ASSERT_TRUE(pool.TrySubmit([&] {
        began.set_value();
        released.wait();
    }));
    // Once the only worker has taken the first job, the queue is empty, so exactly two more fit.
    began.get_future().wait();
    std::atomic<int> ran = 0;
    EXPECT_TRUE(pool.TrySubmit([&] { ++ran; }));
    EXPECT_TRUE(pool.TrySubmit([&] { ++ran; }));
    EXPECT_FALSE(pool.TrySubmit([&] { ++ran; })) << "the queue holds two";
    EXPECT_EQ(pool.Spares(), 0u);
    letGo.set_value();
    pool.Stop();
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(pool.TrySubmit([] {})) << "a stopped pool takes nothing";
}

TEST(WorkPool, SparesAreBoundedAndStopWaitsForTheWorkThatWaits)
{
    Jobs jobs;
    WorkPool pool(1, 1000);
    const int count = int(WorkPool::MostSpares) + 10;
    for (int job = 0; job < count; ++job)
        ASSERT_TRUE(pool.TrySubmit(jobs.Job()));
    // The one worker and all spares can wait at once. Of MostSpares + 10 jobs, that leaves 9 in
    // the queue until LetGo.
    const int most = 1 + int(WorkPool::MostSpares);
    EXPECT_TRUE(jobs.Within([&] { return jobs.waiting == most; }));
    EXPECT_EQ(pool.Spares(), WorkPool::MostSpares);

    auto stopped = std::async(std::launch::async, [&] { pool.Stop(); });
    EXPECT_EQ(stopped.wait_for(100ms), std::future_status::timeout) << "Stop returns only once the waits end";
    jobs.LetGo();
    ASSERT_EQ(stopped.wait_for(10s), std::future_status::ready);
    const std::scoped_lock lock(jobs.mutex);
    EXPECT_EQ(jobs.done, count) << "the work queued behind the waits ran before the pool stopped";
    EXPECT_EQ(jobs.mostWaiting, most);
    EXPECT_EQ(pool.Spares(), 0u);
}

} // namespace
} // namespace quorvel::server
