#pragma once

#include "game/hubs/RemoteConfig.h"
#include "platform/RemoteConfig.h"
#include "services/sdk/IMainAppService.h"

#include <cstdint>
#include <map>
#include <string>

namespace quorvel::Zentrel {

/// The remote values as the SDK host and the bridge see them.
class IRemoteConfigsManager {
public:
    virtual ~IRemoteConfigsManager() = default;

    virtual bool IsInitialized() const = 0;
    /// Unix seconds (UTC) of the last successful fetch and activation; 0 before.
    virtual std::int64_t LastSuccessfulFetchTimeStamp() const = 0;
    /// A fetch has succeeded and been activated in this run.
    virtual bool IsFirstFetchCompleted() const = 0;
    virtual bool IsFirstFetchSuccessful() const = 0;
    virtual void CheckApplyLastFetchedConfigs() = 0;
    virtual void Initialize(const std::map<std::string, ConfigDefault>& defaultConfigs) = 0;
    virtual void Run() = 0;
    virtual IConfigValue GetValue(const std::string& key) const = 0;
};

/// The remote-configuration service's value, in each of its readings.
IConfigValue ConfigValueWrapper(const ConfigValue& value);

/// Fetches the remote values on `Platform().remoteConfig` in a loop with a cache expiry, activates them and asks the
/// host to apply them. A failed fetch changes nothing and is tried again after its wait.
class RemoteConfigsManager final : public IRemoteConfigsManager, public Lifetime {
public:
    static constexpr int DURATION_THROTTLED_WAIT = 1800;
    static constexpr auto KEY_REMOTE_CONFIGS_EXISTED = "REMOTE_CONFIGS_EXISTED";

    enum class RemoteConfigsStatus { ShouldFetch = 0, Fetching = 1, FetchedSuccess = 2 };

    RemoteConfigsManager(int durationCacheExpired, int durationRetryNextFetch, IMainAppService& appService);

    bool IsInitialized() const override { return isInitialized; }
    std::int64_t LastSuccessfulFetchTimeStamp() const override { return lastSuccessfulFetchTimeStamp; }
    std::int64_t LastFetchTimeStamp() const { return lastFetchTimeStamp; }
    bool IsFirstFetchCompleted() const override { return isFirstFetchCompleted; }
    bool IsFirstFetchSuccessful() const override { return isFirstFetchSuccessful; }
    bool IsRemoteConfigsExisted() const { return isRemoteConfigsExisted; }
    RemoteConfigsStatus Status() const { return remoteConfigsStatus; }

    void CheckApplyLastFetchedConfigs() override;
    void Initialize(const std::map<std::string, ConfigDefault>& defaultConfigs) override;
    /// Starts one more fetch loop: each new session adds one. The loops share the one status, so that only one of them
    /// starts a fetch in a frame, except after a failure, when each that waited out the retry fetches.
    void Run() override;
    IConfigValue GetValue(const std::string& key) const override;

private:
    Routine FetchLoop();
    void FetchRemoteConfigs();
    void OnFetched(RemoteConfig::Fetched fetched);
    void SetRemoteConfigsExisted(bool existed);

    int durationCacheExpired;
    int durationRetryNextFetch;
    IMainAppService& appService;

    bool isInitialized = false;
    bool isRemoteConfigsExisted = false;
    RemoteConfigsStatus remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
    std::int64_t shouldWaitForNextFetchTime = 0;
    bool shouldApplyFetchedResult = false;
    bool isFirstFetchCompleted = false;
    bool isFirstFetchSuccessful = false;
    std::int64_t lastSuccessfulFetchTimeStamp = 0;
    std::int64_t lastFetchTimeStamp = 0;
};

/// Remote values with no service: the defaults, always "fetched". The game's host does not make one.
class DummyRemoteConfigsManager final : public IRemoteConfigsManager {
public:
    explicit DummyRemoteConfigsManager(IMainAppService& appService) : appService(appService) {}

    bool IsInitialized() const override { return isInitialized; }
    std::int64_t LastSuccessfulFetchTimeStamp() const override { return lastSuccessfulFetchTimeStamp; }
    std::int64_t LastFetchTimeStamp() const { return lastFetchTimeStamp; }
    bool IsFirstFetchCompleted() const override { return true; }
    bool IsFirstFetchSuccessful() const override { return true; }
    void CheckApplyLastFetchedConfigs() override { appService.ShouldApplyFetchedConfigs(); }
    void Initialize(const std::map<std::string, ConfigDefault>& defaultConfigs) override;
    void Run() override;
    /// The empty value for a key with no default.
    IConfigValue GetValue(const std::string& key) const override;

private:
    IMainAppService& appService;
    std::map<std::string, IConfigValue, std::less<>> values;
    bool isInitialized = false;
    std::int64_t lastSuccessfulFetchTimeStamp = 0;
    std::int64_t lastFetchTimeStamp = 0;
};

} // namespace quorvel::Zentrel
