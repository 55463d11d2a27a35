#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

/// The server's figures, as `GET /metrics` shows them to a scraper: each family has a name, a line of help and a type,
/// and each series of it a set of labels. A figure is added where it is measured, with one line:
///
///     static metrics::Counter& retries = context.metrics.AddCounter("quorvel_db_retries_total", "Transactions
///     retried"); retries.Add();
///
/// Adding the same name and labels again returns the same series, so the line may run on every call.
namespace quorvel::server::metrics {

class Counter {
public:
    void Add(std::uint64_t count = 1) { value.fetch_add(count, std::memory_order_relaxed); }
    std::uint64_t Value() const { return value.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> value{0};
};

/// A value that goes up and down, set where it is known.
class Gauge {
public:
    void Set(double to) { value.store(to, std::memory_order_relaxed); }
    void Add(double by);
    double Value() const { return value.load(std::memory_order_relaxed); }

private:
    std::atomic<double> value{0};
};

/// Durations, counted into buckets of at most so many seconds.
class Histogram {
public:
    /// From 0.5 ms to 10 s: what an answer or a transaction may take.
    static constexpr std::array<double, 14> Bounds{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                   0.1,    0.25,  0.5,    1,     2.5,  5,     10};

    void Observe(std::chrono::nanoseconds took);
    std::uint64_t Count() const { return count.load(std::memory_order_relaxed); }

private:
    friend class Registry;
    std::array<std::atomic<std::uint64_t>, Bounds.size()> buckets{};
    std::atomic<std::uint64_t> count{0};
    std::atomic<std::uint64_t> nanoseconds{0};
};

/// Times the scope it lives in into a histogram.
class Timer {
public:
    explicit Timer(Histogram& into) : into(into) {}
    ~Timer() { into.Observe(std::chrono::steady_clock::now() - start); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

private:
    Histogram& into;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    /// `labels` as the text format writes them, without braces: `operation="Login"`; empty for none. The names are
    /// the program's own, never a client's text.
    Counter& AddCounter(std::string_view name, std::string_view help, std::string_view labels = {});
    Gauge& AddGauge(std::string_view name, std::string_view help, std::string_view labels = {});
    Histogram& AddHistogram(std::string_view name, std::string_view help, std::string_view labels = {});
    /// A value read when the figures are shown.
    void AddReading(std::string_view name, std::string_view help, std::string_view type, std::function<double()> read);

    /// Every figure in the text exposition format.
    std::string Text() const;

private:
    struct Family;
    Family& Find(std::string_view name, std::string_view help, std::string_view type);

    mutable std::mutex mutex;
    std::map<std::string, std::unique_ptr<Family>, std::less<>> families;
};

} // namespace quorvel::server::metrics
