#include "services/sdk/RemoteConfigsManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "platform/Platform.h"
#include "services/support/NativeHelper.h"

#include <fmt/format.h>

namespace quorvel::Zentrel {
namespace {

std::string_view ReasonName(RemoteConfig::FailureReason reason)
{
    switch (reason) {
    case RemoteConfig::FailureReason::Invalid: return "Invalid";
    case RemoteConfig::FailureReason::Throttled: return "Throttled";
    case RemoteConfig::FailureReason::Error: return "Error";
    case RemoteConfig::FailureReason::None: break;
    }
    return "None";
}

} // namespace

IConfigValue ConfigValueWrapper(const ConfigValue& value)
{
    return {.BooleanValue = value.BooleanValue(),
            .DoubleValue = value.DoubleValue(),
            .LongValue = value.LongValue(),
            .StringValue = value.StringValue()};
}

RemoteConfigsManager::RemoteConfigsManager(int durationCacheExpired, int durationRetryNextFetch,
                                           IMainAppService& appService)
    : durationCacheExpired(durationCacheExpired),
      durationRetryNextFetch(durationRetryNextFetch),
      appService(appService),
      isRemoteConfigsExisted(Preferences::GetInt(KEY_REMOTE_CONFIGS_EXISTED, 0) > 0)
{}

void RemoteConfigsManager::SetRemoteConfigsExisted(bool existed)
{
    if (existed == isRemoteConfigsExisted)
        return;
    isRemoteConfigsExisted = existed;
    Preferences::SetInt(KEY_REMOTE_CONFIGS_EXISTED, existed ? 1 : 0);
    Saves::RequestCheckpoint();
}

void RemoteConfigsManager::Initialize(const std::map<std::string, ConfigDefault>& defaultConfigs)
{
    if (isInitialized)
        return;
    Platform().remoteConfig->SetDefaults(*this, defaultConfigs, [this] {
        isInitialized = true;
        if (!isRemoteConfigsExisted) {
            // The defaults are what is active.
            appService.ShouldApplyFetchedConfigs();
        } else {
            // The values activated in an earlier run are active.
            shouldApplyFetchedResult = true;
            CheckApplyLastFetchedConfigs();
        }
    });
}

void RemoteConfigsManager::CheckApplyLastFetchedConfigs()
{
    if (!isRemoteConfigsExisted || !appService.IsCloudReady() || !shouldApplyFetchedResult)
        return;
    Log::Info("[RemoteConfigs] Apply last fetched remote configs!");
    appService.ShouldApplyFetchedConfigs();
    shouldApplyFetchedResult = false;
}

void RemoteConfigsManager::Run()
{
    appService.StartRoutine(FetchLoop());
}

Routine RemoteConfigsManager::FetchLoop()
{
    while (true) {
        if (remoteConfigsStatus == RemoteConfigsStatus::FetchedSuccess) {
            Log::Info(fmt::format("[RemoteConfigs] Waiting for cache expired: {0}s", durationCacheExpired));
            co_await WaitSeconds{static_cast<float>(durationCacheExpired)};
            remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
        } else if (remoteConfigsStatus == RemoteConfigsStatus::ShouldFetch) {
            const std::int64_t remaining = shouldWaitForNextFetchTime - StatisticHelper::GetUnixTime();
            if (remaining >= 1) {
                Log::Info(fmt::format("[RemoteConfigs] Waiting for next fetch time: {0}s", remaining));
                co_await WaitSeconds{static_cast<float>(remaining)};
            }
            remoteConfigsStatus = RemoteConfigsStatus::Fetching;
            FetchRemoteConfigs();
        }
        co_await NextFrame{};
    }
}

void RemoteConfigsManager::FetchRemoteConfigs()
{
    Log::Info("[RemoteConfigs] FetchRemotConfigsAsync");
    lastFetchTimeStamp = StatisticHelper::GetUnixTime();
    Platform().remoteConfig->Fetch(*this, std::chrono::seconds(durationCacheExpired),
                                   [this](RemoteConfig::Fetched fetched) { OnFetched(fetched); });
}

void RemoteConfigsManager::OnFetched(RemoteConfig::Fetched fetched)
{
    if (fetched.status == RemoteConfig::FetchStatus::Success) {
        Log::Info("[RemoteConfigs] FetchRemoteConfigsComplete => Activating...!");
        Platform().remoteConfig->Activate(*this, [this](bool) {
            Log::Info(fmt::format("[RemoteConfigs] Remote data is loaded and ready (last fetch time {0}).",
                                  Platform().remoteConfig->FetchTime()));
            SetRemoteConfigsExisted(true);
            lastSuccessfulFetchTimeStamp = StatisticHelper::GetUnixTime();
            isFirstFetchSuccessful = true;
            remoteConfigsStatus = RemoteConfigsStatus::FetchedSuccess;
            shouldApplyFetchedResult = true;
            isFirstFetchCompleted = true;
            CheckApplyLastFetchedConfigs();
        });
        return;
    }
    remoteConfigsStatus = RemoteConfigsStatus::ShouldFetch;
    shouldWaitForNextFetchTime =
        StatisticHelper::GetUnixTime() +
        (fetched.reason == RemoteConfig::FailureReason::Throttled ? DURATION_THROTTLED_WAIT : durationRetryNextFetch);
    // The values stay as they were, so there is nothing new to apply.
    Log::Info(fmt::format("[RemoteConfigs] FetchRemoteConfigs failed with reason: {0}", ReasonName(fetched.reason)));
}

IConfigValue RemoteConfigsManager::GetValue(const std::string& key) const
{
    return ConfigValueWrapper(Platform().remoteConfig->GetValue(key));
}

void DummyRemoteConfigsManager::Initialize(const std::map<std::string, ConfigDefault>& defaultConfigs)
{
    for (const auto& [key, value] : defaultConfigs) {
        values[key] = std::visit(
            [](const auto& v) -> IConfigValue {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    return {v, v ? 1.0 : 0.0, v ? 1 : 0, v ? "True" : "False"};
                else if constexpr (std::is_same_v<T, std::string>)
                    return ConfigValueWrapper(ConfigValue(v));
                else
                    return {v != 0, static_cast<double>(v), static_cast<std::int64_t>(v), fmt::format("{}", v)};
            },
            value);
    }
    isInitialized = true;
    appService.ShouldApplyFetchedConfigs();
    CheckApplyLastFetchedConfigs();
}

void DummyRemoteConfigsManager::Run()
{
    lastSuccessfulFetchTimeStamp = lastFetchTimeStamp = StatisticHelper::GetUnixTime();
    appService.ShouldApplyFetchedConfigs();
}

IConfigValue DummyRemoteConfigsManager::GetValue(const std::string& key) const
{
    const auto found = values.find(key);
    return found == values.end() ? IConfigValue{} : found->second;
}

} // namespace quorvel::Zentrel
