#pragma once

#include "engine/core/Lifetime.h"
#include "platform/Analytics.h"
#include "wire/Services.h"

#include <deque>
#include <random>
#include <set>

namespace quorvel {

/// Analytics for quorvel-server's intake, through `Platform().backend`. Events wait in a spool in the data folder
/// until the server has taken them, so that none is lost offline, with the server down or answering errors, or across
/// a restart; they go in batches, each event with an id of its own, so that one sent twice counts once. The spool is
/// bounded: when full, the oldest events go first.
class LocalAnalytics final : public Analytics {
public:
    struct Options {
        /// Events kept at most.
        std::size_t capacity = 2000;
        /// Real seconds to wait after a failed batch, doubled up to the longest.
        double firstRetry = 2;
        double longestRetry = 120;
    };

    explicit LocalAnalytics(Options options);
    LocalAnalytics() : LocalAnalytics(Options{}) {}
    /// The spool is kept by every checkpoint, the quit's last one too: what the destructor wrote would come after the
    /// last commit, and never reach the disk.
    ~LocalAnalytics() override = default;
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {}) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view id) override;
    /// Sends the spooled events that are not on their way yet, at once. They stay in the spool, since no answer comes
    /// any more; the next run sends them again, and the server counts each once.
    void Flush() override;
    /// Made at random on the first run and kept with the spool.
    void RequestAppInstanceId(const Lifetime& owner, std::function<void(const AppInstanceId&)> reply) override;

    /// The events not yet taken by the server.
    std::size_t Spooled() const { return spool.size(); }
    /// Events dropped this run: the oldest of a full spool, and those out of bounds.
    std::size_t Dropped() const { return dropped; }

private:
    void Load();
    void Save();
    /// Once a frame while there is work: keeps the spool and sends the next batch.
    void Schedule();
    void Pump();
    /// Sends a batch of the events that are not on their way already.
    void SendBatch();
    void Sent(const std::vector<std::string>& ids, bool taken);

    Options options;
    std::string instance;
    std::deque<wire::AnalyticsEvent> spool;
    wire::TextMap properties;
    std::size_t dropped = 0;
    bool dirty = false;
    bool scheduled = false;
    /// The ids of the batch on its way, if one is.
    std::set<std::string> inFlight;
    double retryAt = 0;
    double retryWait = 0;
    /// Not the game's stream: ids must not change what a seeded run plays.
    std::mt19937_64 ids{std::random_device{}()};
    Lifetime alive;
};

} // namespace quorvel
