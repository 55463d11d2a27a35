/*
 * Pins down how log lines are formatted and held back, and how a metrics registry prints itself.
 * The LogLines tests hand it a writer that appends to a vector and, where time matters, a clock
 * that returns a local variable, so that a minute passes by adding to that variable and nothing
 * sleeps. Each of them logs a series of messages and compares all that was written, in order, with
 * the lines expected. The vector and the clock's variable are declared before the LogLines that
 * refers to them, because it can still write while it is being destroyed. The metrics test uses
 * the real clock and the real process instead.
 */
#include "server/LogLines.h"

#include "server/metrics/Metrics.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel::server {
namespace {

using namespace std::chrono_literals;

TEST(LogLinesTest, LinesAreLogfmtInUtcWithTheMessageEscaped)
{
    const std::chrono::system_clock::time_point time{1'799'233'200'123ms}; // 2027-01-06 11:00:00.123 UTC
    // Quotes, the newline and the backslash must come out escaped, or one message could span two
    // lines or end its field early.
    EXPECT_EQ(LogfmtLine(time, LogLevel::Warning, "the \"change\" table\nis \\ away"),
              "time=2027-01-06T11:00:00.123Z level=warning msg=\"the \\\"change\\\" table\\nis \\\\ away\"");
    // The last argument is the count of repeats; without it, as above, no repeated field is
    // printed.
    EXPECT_EQ(LogfmtLine(time, LogLevel::Error, "gone", 4),
              "time=2027-01-06T11:00:00.123Z level=error msg=\"gone\" repeated=4");
    // The id of the request that a line is about is a field of its own.
    EXPECT_EQ(LogfmtLine(time, LogLevel::Error, "[1f-3] UpdateUserData: the disk is full"),
              "time=2027-01-06T11:00:00.123Z level=error request=1f-3 msg=\"UpdateUserData: the disk is full\"");
    // A bracket with a space inside is not taken for a request's id, so it stays in the message.
    EXPECT_EQ(LogfmtLine(time, LogLevel::Info, "[a b] stays"),
              "time=2027-01-06T11:00:00.123Z level=info msg=\"[a b] stays\"");
}

TEST(LogLinesTest, ARepeatedLineIsWrittenOnceWithItsCount)
{
    std::vector<std::string> written;
    std::chrono::system_clock::time_point now{1'799'233'200'000ms};
    {
        // The inner scope is needed: repeats still held when lines is destroyed are written then,
        // and the last line expected below, with repeated=2, comes from that.
        LogLines lines([&](std::string_view line) { written.emplace_back(line); }, [&] { return now; });
        for (int poll = 0; poll < 5; ++poll) {
            // The first of the five calls is written at once; the other four fall within the same
            // second and are only counted, which gives repeated=4.
            lines.Log(LogLevel::Warning, "The change table could not be read");
            now += 200ms;
        }
        lines.Log(LogLevel::Info, "The change table could not be read"); // another level is another line
        lines.Log(LogLevel::Info, "served");
        lines.Log(LogLevel::Info, "served");
        now += LogLines::HoldFor;
        // This call first brings out the counts that are due, 4 for the warning and 1 for this
        // line, and is then counted itself rather than written. With the next call two are held.
        lines.Log(LogLevel::Info, "served"); // a minute later the counts come, and the next minute is held again
        lines.Log(LogLevel::Info, "served");
    }
    // The time at the front of each line is cut off, so that only level, message and count are
    // compared.
    std::vector<std::string> messages;
    for (const std::string& line : written)
        messages.push_back(line.substr(line.find("level=")));
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "level=warning msg=\"The change table could not be read\"",
                            "level=info msg=\"The change table could not be read\"",
                            "level=info msg=\"served\"",
                            "level=warning msg=\"The change table could not be read\" repeated=4",
                            "level=info msg=\"served\" repeated=1",
                            "level=info msg=\"served\" repeated=2",
                        }));
}

TEST(LogLinesTest, WarningsThatComeInTurnAreEachWrittenOnceAMinute)
{
    // As while the database is away: the feed, the lease and the sweep each warn every second or so.
    std::vector<std::string> written;
    std::chrono::system_clock::time_point now{1'799'233'200'000ms};
    LogLines lines([&](std::string_view line) { written.emplace_back(line.substr(line.find("msg="))); },
                   [&] { return now; });
    for (int second = 0; second < 90; ++second) {
        // Logged at seconds 0 to 89: second 0 is written, 1 to 59 are held (59), and the call at
        // second 60 brings that count out and opens a new minute, which holds 60 to 89 (30).
        lines.Log(LogLevel::Warning, "The change table could not be read");
        lines.Log(LogLevel::Warning, "The instance's lease could not be renewed");
        // Logged at seconds 0, 3, 6 and so on: 3 to 57 make the 19 held in the first minute, 60 to
        // 87 the 10 of the second.
        if (second % 3 == 0)
            lines.Log(LogLevel::Warning, "A lapsed instance's presence could not be taken away");
        now += 1s;
    }
    EXPECT_EQ(written, (std::vector<std::string>{
                           "msg=\"The change table could not be read\"",
                           "msg=\"The instance's lease could not be renewed\"",
                           "msg=\"A lapsed instance's presence could not be taken away\"",
                           "msg=\"The change table could not be read\" repeated=59",
                           "msg=\"The instance's lease could not be renewed\" repeated=59",
                           "msg=\"A lapsed instance's presence could not be taken away\" repeated=19",
                       }));
    // The database is back: what was held back since is told once its minute is over, with the next line.
    now += LogLines::HoldFor;
    lines.Log(LogLevel::Info, "served");
    // The first six lines were compared above, so only the later ones are looked at. The counts
    // that are due come before the line whose logging brought them out.
    EXPECT_EQ(std::vector<std::string>(written.begin() + 6, written.end()),
              (std::vector<std::string>{
                  "msg=\"The change table could not be read\" repeated=30",
                  "msg=\"The instance's lease could not be renewed\" repeated=30",
                  "msg=\"A lapsed instance's presence could not be taken away\" repeated=10",
                  "msg=\"served\"",
              }));
}

TEST(LogLinesTest, AHeldBackCountIsWrittenSoonAfterItsMinuteWithNoOtherLine)
{
    std::vector<std::string> written;
    std::chrono::system_clock::time_point now{1'799'233'200'000ms};
    LogLines lines([&](std::string_view line) { written.emplace_back(line.substr(line.find("msg="))); },
                   [&] { return now; });
    for (int second = 0; second < 5; ++second) {
        lines.Log(LogLevel::Warning, "the database does not answer");
        now += 1s;
    }
    // Only five seconds have passed since the line was written, so its four repeats are not due
    // yet.
    lines.WriteDue();
    EXPECT_EQ(written.size(), 1U) << "a count written before its minute was over";
    now += LogLines::HoldFor;
    // WriteDue does here what a later Log call does in the tests above: it brings out counts whose
    // minute is over, so a held count need not wait for another line.
    lines.WriteDue();
    EXPECT_EQ(written, (std::vector<std::string>{"msg=\"the database does not answer\"",
                                                 "msg=\"the database does not answer\" repeated=4"}));
}

TEST(LogLinesTest, LinesBelowTheLeastLevelAreNotWritten)
{
    std::vector<std::string> written;
    LogLines lines([&](std::string_view line) { written.emplace_back(line.substr(line.find("level="))); });
    // The level can be changed at any point and applies to the calls that follow: the same Info
    // level is dropped here and written again once it is lowered.
    lines.SetLevel(LogLevel::Warning);
    lines.Log(LogLevel::Info, "served");
    lines.Log(LogLevel::Warning, "slow");
    lines.Log(LogLevel::Error, "gone");
    lines.SetLevel(LogLevel::Info);
    lines.Log(LogLevel::Info, "served again");
    EXPECT_EQ(written, (std::vector<std::string>{"level=warning msg=\"slow\"", "level=error msg=\"gone\"",
                                                 "level=info msg=\"served again\""}));
}

TEST(MetricsTest, FamiliesHaveHelpAndTypeAndHistogramsCountIntoTheirBuckets)
{
    metrics::Registry registry;
    registry.AddCounter("quorvel_retries_total", "Retried", "kind=\"write\"").Add(2);
    // Asking again for the same name and labels gives the counter that is already there, so 2 and
    // 1 add up to the 3 expected below.
    registry.AddCounter("quorvel_retries_total", "Retried", "kind=\"write\"").Add();
    metrics::Histogram& took = registry.AddHistogram("quorvel_took_seconds", "Took", "operation=\"Login\"");
    // Buckets are cumulative: 300us counts from le=0.0005 up, 3ms only from le=0.005 up, and 30s
    // lies past le=10 and so appears in +Inf alone. The sum is 0.0003 + 0.003 + 30 = 30.0033.
    took.Observe(300us);
    took.Observe(3ms);
    took.Observe(30s);
    const std::string text = registry.Text();
    for (const char* line : {"# HELP quorvel_retries_total Retried\n# TYPE quorvel_retries_total counter\n"
                             "quorvel_retries_total{kind=\"write\"} 3\n",
                             "# TYPE quorvel_took_seconds histogram\n",
                             "quorvel_took_seconds_bucket{operation=\"Login\",le=\"0.0005\"} 1\n",
                             "quorvel_took_seconds_bucket{operation=\"Login\",le=\"0.0025\"} 1\n",
                             "quorvel_took_seconds_bucket{operation=\"Login\",le=\"0.005\"} 2\n",
                             "quorvel_took_seconds_bucket{operation=\"Login\",le=\"10\"} 2\n",
                             "quorvel_took_seconds_bucket{operation=\"Login\",le=\"+Inf\"} 3\n",
                             "quorvel_took_seconds_sum{operation=\"Login\"} 30.003300000\n",
                             "quorvel_took_seconds_count{operation=\"Login\"} 3\n", "# TYPE process_open_fds gauge\n",
                             "# TYPE process_cpu_seconds_total counter\n", "# TYPE process_start_time_seconds gauge\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // A family has one type: a name already used for a counter cannot be registered as a gauge.
    EXPECT_THROW(registry.AddGauge("quorvel_retries_total", "Retried"), std::logic_error);
    // The process started before the registry, within the last minute, and has used some of the processor.
    const auto value = [&](std::string_view name) {
        // The newline before the name keeps the search from matching the HELP and TYPE lines,
        // where the name stands mid-line. A missing metric yields -1, which fails the checks
        // below.
        const std::size_t at = text.find(fmt::format("\n{} ", name));
        return at == std::string::npos ? -1.0 : std::stod(text.substr(at + name.size() + 2));
    };
    const double started = value("process_start_time_seconds");
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_LE(started, now + 1);
    EXPECT_GT(started, now - 3600);
    EXPECT_GT(value("process_cpu_seconds_total"), 0);
}

} // namespace
} // namespace quorvel::server
