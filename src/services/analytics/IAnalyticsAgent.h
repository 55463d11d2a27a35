/*
 * Defines the contract through which events, revenue and ad reports reach an analytics back end,
 * and the value types that events carry. An event goes out as a bare name or with an ordered
 * parameter map, whose values each hold one of five types. IsUAAgent lets the caller choose which
 * back ends hear a call. The reporting methods are pure virtual, so a concrete agent has to
 * implement even those it has no use for.
 */
#pragma once

#include "engine/data/OrderedMap.h"

#include <cstdint>
#include <string>
#include <variant>

namespace quorvel::Zentrel {

/// One value of an event parameter.
using AnalyticsParameterValue = std::variant<std::int32_t, std::int64_t, float, double, std::string>;
/// An event's parameters in the order they were added; names unique.
using AnalyticsParameters = OrderedMap<std::string, AnalyticsParameterValue>;

/// One analytics back end behind the analytics manager.
class IAnalyticsAgent {
public:
    virtual ~IAnalyticsAgent() = default;

    /// A user-acquisition (attribution) back end.
    virtual bool IsUAAgent() const = 0;
    virtual void LogSceneName(const std::string& sceneName, const std::string& sceneClass) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
    // Takes an event name that AnalyticsManager::LogRevenue does not receive, so the caller of the
    // agent has to supply it.
    virtual void LogRevenue(const std::string& eventName, double value, const std::string& currency,
                            const std::string& transactionId, const std::string& productId) = 0;
    virtual void LogAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                              const std::string& adPlacement) = 0;
    virtual void LogLoyalUser() = 0;
    virtual void LogShowBannerAd() = 0;
    virtual void LogShowInterstitialAd() = 0;
    virtual void LogBannerAdClicked(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void LogInterstitialAdClicked(const std::string& adUnitId, const std::string& adNetwork) = 0;
    virtual void LogCompleteRewardedAd(const std::string& adUnitId, const std::string& adNetwork) = 0;
};

} // namespace quorvel::Zentrel
