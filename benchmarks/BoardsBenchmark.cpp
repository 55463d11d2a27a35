/*
 * Fills one board with a fixed number of rows, then times pairs of reads on the benchmark's thread
 * while a second thread keeps overwriting random rows of that board. The two threads share the
 * Boards object and two atomics: one stops the writer, the other counts its writes. Each pair's
 * time is also recorded by hand, so that percentiles can be reported next to the library's
 * average.
 */
#include "server/boards/Boards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

// A player's rank and the page around it, at the index, while other players post scores. The time must not depend on
// the number of rows.

namespace quorvel::server::boards {
namespace {

std::string PlayerId(std::uint64_t index)
{
    // The multiplier is odd, so the product modulo 2^64 differs for each index: ids never collide,
    // and they come out scattered instead of in order.
    return fmt::format("{:016x}", index * 0x9E3779B97F4A7C15ULL);
}

void RankAndPageWithUpdates(benchmark::State& state)
{
    const auto rows = static_cast<std::uint64_t>(state.range(0));
    Boards boards({});
    std::mt19937_64 random{7};
    for (std::uint64_t index = 0; index < rows; ++index)
        boards.Put("Brilliance", "", PlayerId(index), std::int64_t(random() % 1'000'000), std::int64_t(index));

    std::atomic<bool> done{false};
    std::atomic<std::int64_t> updates{0};
    std::thread writer([&] {
        std::mt19937_64 writes{11};
        std::int64_t at = std::int64_t(rows);
        while (!done.load(std::memory_order_relaxed)) {
            boards.Put("Brilliance", "", PlayerId(writes() % rows), std::int64_t(writes() % 1'000'000), ++at);
            updates.fetch_add(1, std::memory_order_relaxed);
            // About 20,000 scores a second.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });

    std::vector<double> times;
    // Room for 1,048,576 samples, so that up to there no regrowth falls inside the measured loop.
    times.reserve(1 << 20);
    for (auto _ : state) {
        const std::string player = PlayerId(random() % rows);
        const auto start = std::chrono::steady_clock::now();
        const Boards::Slice own = boards.Read("Brilliance", player, 0, 0, 0, nullptr);
        // The page begins seven places before the player's rank: rank 20 gives 13. A rank of 7 or
        // less, or none, gives 0, so the start never goes below zero.
        const std::size_t from = own.rank.value_or(0) > 7 ? *own.rank - 7 : 0;
        const Boards::Slice page = boards.Read("Brilliance", player, from, 15, 0, nullptr);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(page.page.data());
    }
    // The writer uses this function's locals by reference, so it must have ended before they go;
    // after the join its count is final too.
    done = true;
    writer.join();

    std::ranges::sort(times);
    // The index is cut down to a whole number: of 1,000 sorted times, the 0.99 share is 989.01, so
    // element 989.
    const auto percentile = [&](double share) { return times[std::size_t(share * double(times.size() - 1))]; };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["p99_goal_us"] = 50;
    state.counters["updates_per_s"] = benchmark::Counter(double(updates.load()), benchmark::Counter::kIsRate);
}
BENCHMARK(RankAndPageWithUpdates)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
} // namespace quorvel::server::boards
