/*
 * Registers named figures and renders them as text on demand. The methods that add a counter,
 * gauge or histogram get or make its family through Find, then the labelled value inside it
 * through SeriesOf. Callers update the returned reference with atomics, without the registry's
 * lock, which guards the maps of families and series. A reading instead stores a function, which
 * Text calls while rendering under that lock. The constructor registers the process's own
 * readings, so every registry shows them.
 */
#include "server/metrics/Metrics.h"

#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <variant>

namespace quorvel::server::metrics {

void Gauge::Add(double by)
{
    double now = value.load(std::memory_order_relaxed);
    // A failed exchange reloads `now` with the current value, so the sum is computed afresh and no
    // concurrent Add is lost.
    while (!value.compare_exchange_weak(now, now + by, std::memory_order_relaxed)) {
    }
}

void Histogram::Observe(std::chrono::nanoseconds took)
{
    // A duration goes into the first bucket whose bound it does not exceed, and no other: 3 ms is
    // counted at 0.005 alone. One of 12 s fits none and shows only in the count and the sum. Text
    // adds the buckets up.
    const double seconds = std::chrono::duration<double>(took).count();
    for (std::size_t bucket = 0; bucket < Bounds.size(); ++bucket) {
        if (seconds <= Bounds[bucket]) {
            buckets[bucket].fetch_add(1, std::memory_order_relaxed);
            break;
        }
    }
    count.fetch_add(1, std::memory_order_relaxed);
    // A negative duration adds nothing; cast to unsigned as it is, it would become a huge number.
    nanoseconds.fetch_add(std::uint64_t(std::max<std::int64_t>(0, took.count())), std::memory_order_relaxed);
}

struct Registry::Family {
    std::string help;
    std::string type;
    // The values hold atomics and cannot be moved, so they are built in place; a map's nodes stay
    // put as others are added, which keeps references to them valid.
    std::map<std::string, std::variant<Counter, Gauge, Histogram>, std::less<>> series;
    // Empty unless AddReading set it.
    std::function<double()> read;
};

namespace {

/// The resident memory of this process, in bytes.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    // Both figures are in pages, the total size first. If the file cannot be read, they stay 0.
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

/// The sockets and files this process holds open.
double OpenFiles()
{
    // With an error code the walk does not throw on a failure: it ends, and what was counted so
    // far is returned.
    std::error_code error;
    double count = 0;
    for (auto entry = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        ++count;
    return count;
}

/// The processor time of this process, user and system, in seconds.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// When this process started, in seconds since 1970: the boot time of /proc/stat and the start of /proc/self/stat.
double StartTime()
{
    std::ifstream stat("/proc/stat");
    double boot = 0;
    for (std::string word; stat >> word;)
        if (word == "btime") {
            stat >> boot;
            break;
        }
    std::ifstream self("/proc/self/stat");
    std::string line;
    std::getline(self, line);
    // The fields after the command's name, which is in parentheses and may hold spaces: the start is the 22nd field,
    // the 20th after the name.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string field;
    // The first field after the name is the 3rd, so skipping 19 passes the 21st and leaves the
    // 22nd next.
    for (int skipped = 0; skipped < 19 && rest >> field; ++skipped) {
    }
    double ticks = 0;
    rest >> ticks;
    // The start is in clock ticks since boot: with a boot time of 1000, 250 ticks at 100 a second
    // give 1002.5.
    return boot + ticks / double(sysconf(_SC_CLK_TCK));
}

std::string Braced(std::string_view labels)
{
    // Doubled braces print as single ones, so `queue="http"` becomes `{queue="http"}`.
    return labels.empty() ? std::string() : fmt::format("{{{}}}", labels);
}

} // namespace

Registry::Registry()
{
    AddReading("process_resident_memory_bytes", "Resident memory of the server's process", "gauge", ResidentBytes);
    AddReading("process_open_fds", "Sockets and files that the server's process holds open", "gauge", OpenFiles);
    AddReading("process_cpu_seconds_total", "Processor time of the server's process, user and system", "counter",
               CpuSeconds);
    // Read once per process and shared by every registry; being static, it needs no capture in the
    // lambda.
    static const double started = StartTime();
    AddReading("process_start_time_seconds", "When the server's process started, since 1970", "gauge",
               [] { return started; });
}

Registry::~Registry() = default;

// The caller must hold the mutex. The first registration's help stays; a later one's is ignored.
Registry::Family& Registry::Find(std::string_view name, std::string_view help, std::string_view type)
{
    auto found = families.find(name);
    if (found == families.end()) {
        auto family = std::make_unique<Family>();
        family->help = help;
        family->type = type;
        found = families.emplace(std::string(name), std::move(family)).first;
    } else if (found->second->type != type) {
        // One family has one type line, and this check also ensures that SeriesOf finds the kind
        // it asks for.
        throw std::logic_error(fmt::format("the figure {} is a {}, not a {}", name, found->second->type, type));
    }
    return *found->second;
}

template <class Kind>
static Kind& SeriesOf(std::map<std::string, std::variant<Counter, Gauge, Histogram>, std::less<>>& series,
                      std::string_view labels)
{
    auto found = series.find(labels);
    if (found == series.end())
        found = series
                    .emplace(std::piecewise_construct, std::forward_as_tuple(labels),
                             std::forward_as_tuple(std::in_place_type<Kind>))
                    .first;
    // Would throw if the series held another kind.
    return std::get<Kind>(found->second);
}

Counter& Registry::AddCounter(std::string_view name, std::string_view help, std::string_view labels)
{
    const std::scoped_lock lock(mutex);
    // The reference outlives the lock: families and series are not erased while the registry
    // lives.
    return SeriesOf<Counter>(Find(name, help, "counter").series, labels);
}

Gauge& Registry::AddGauge(std::string_view name, std::string_view help, std::string_view labels)
{
    const std::scoped_lock lock(mutex);
    return SeriesOf<Gauge>(Find(name, help, "gauge").series, labels);
}

Histogram& Registry::AddHistogram(std::string_view name, std::string_view help, std::string_view labels)
{
    const std::scoped_lock lock(mutex);
    return SeriesOf<Histogram>(Find(name, help, "histogram").series, labels);
}

void Registry::AddReading(std::string_view name, std::string_view help, std::string_view type,
                          std::function<double()> read)
{
    const std::scoped_lock lock(mutex);
    // Adding a reading again under the same name and type replaces its function.
    Find(name, help, type).read = std::move(read);
}

std::string Registry::Text() const
{
    const std::scoped_lock lock(mutex);
    std::string text;
    for (const auto& [name, family] : families) {
        text += fmt::format("# HELP {} {}\n# TYPE {} {}\n", name, family->help, name, family->type);
        // Runs with the mutex held, so a reading must not call back into this registry: it would
        // lock the mutex twice.
        if (family->read)
            text += fmt::format("{} {}\n", name, family->read());
        for (const auto& [labels, series] : family->series) {
            if (const auto* counter = std::get_if<Counter>(&series)) {
                text += fmt::format("{}{} {}\n", name, Braced(labels), counter->Value());
            } else if (const auto* gauge = std::get_if<Gauge>(&series)) {
                text += fmt::format("{}{} {}\n", name, Braced(labels), gauge->Value());
            } else {
                const auto& histogram = std::get<Histogram>(series);
                // Separates the series' own labels from `le`; without labels there is nothing to
                // separate.
                const std::string comma = labels.empty() ? "" : ",";
                std::uint64_t below = 0;
                for (std::size_t bucket = 0; bucket < Histogram::Bounds.size(); ++bucket) {
                    // The format wants each bucket to include the smaller ones: two durations of 3
                    // ms and one of 7 ms show 2 at 0.005, then 3 from 0.01 on.
                    below += histogram.buckets[bucket].load(std::memory_order_relaxed);
                    text += fmt::format("{}_bucket{{{}{}le=\"{}\"}} {}\n", name, labels, comma,
                                        Histogram::Bounds[bucket], below);
                }
                // Loaded once, so that the `+Inf` bucket and `_count` agree even while durations
                // are being observed.
                const std::uint64_t count = histogram.Count();
                text += fmt::format("{}_bucket{{{}{}le=\"+Inf\"}} {}\n", name, labels, comma, count);
                // Kept as whole nanoseconds and shown in seconds: 1500000 prints as 0.001500000.
                text += fmt::format("{}_sum{} {:.9f}\n", name, Braced(labels),
                                    double(histogram.nanoseconds.load(std::memory_order_relaxed)) / 1e9);
                text += fmt::format("{}_count{} {}\n", name, Braced(labels), count);
            }
        }
    }
    return text;
}

} // namespace quorvel::server::metrics
