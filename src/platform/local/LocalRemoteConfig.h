#pragma once

#include "platform/RemoteConfig.h"

#include <optional>

namespace quorvel {

/// The remote values of quorvel-server, through `Platform().backend`. The active values are kept in the data folder,
/// so that a later run starts with them, even with the server down.
class LocalRemoteConfig final : public RemoteConfig {
public:
    /// Reads the values that an earlier run activated.
    LocalRemoteConfig();

    void Fetch(const Lifetime& owner, std::chrono::seconds cacheExpiry, std::function<void(Fetched)> done) override;
    void Activate(const Lifetime& owner, std::function<void(bool changed)> done) override;
    ConfigValue GetValue(std::string_view key) const override;
    std::int64_t FetchTime() const override { return active.fetchTime; }

private:
    struct Values {
        std::map<std::string, std::string, std::less<>> values;
        std::int64_t fetchTime = 0;
    };

    void Load();
    void Save() const;

    Values active;
    std::optional<Values> fetched;
    /// When the values fetched last came, in seconds of game time, for the cache.
    std::optional<double> fetchedAt;
    Lifetime alive;
};

} // namespace quorvel
