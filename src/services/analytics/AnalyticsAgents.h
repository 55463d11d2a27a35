/*
 * Declares the analytics back ends that stand behind the IAnalyticsAgent interface, so that a
 * caller can hand the same call to each of them. IsUAAgent splits them into two groups: the
 * attribution agent answers true through its base class, the cloud and secondary agents answer
 * false. A hook that a back end does not use is overridden with an empty body, so a call made to
 * all agents may take effect in only some. The attribution and cloud agents also keep lists of
 * pending data and a reference to the app service, which must stay alive as long as they use it.
 */
#pragma once

#include "services/analytics/IAnalyticsAgent.h"
#include "services/sdk/IMainAppService.h"

#include <map>
#include <optional>
#include <vector>

namespace quorvel::Zentrel {

/// The text form of a parameter value.
std::string TextOf(const AnalyticsParameterValue& value);

/// The base of user-acquisition back ends: the ad hooks send fixed names through the agent's own LogEvent.
class UAAnalyticsAgent : public IAnalyticsAgent {
public:
    // Final, so that no derived back end can leave the group. AnalyticsManager filters on this
    // answer: revenue goes only to agents that return true, and the detailed ad events only to
    // those that return false.
    bool IsUAAgent() const final { return true; }
    // Goes through the virtual LogEvent, so the derived back end decides what happens to the name.
    // The cloud agent uses a different spelling, "LoyalUsers", for the same hook.
    void LogLoyalUser() override { LogEvent("loyal_users"); }
    void LogShowBannerAd() final;
    void LogShowInterstitialAd() final;
    void LogBannerAdClicked(const std::string& adUnitId, const std::string& adNetwork) final;
    void LogInterstitialAdClicked(const std::string& adUnitId, const std::string& adNetwork) final;
    void LogCompleteRewardedAd(const std::string& adUnitId, const std::string& adNetwork) final;
};

/// The attribution service: only names with a token go out. On the desktop it reports to the game's own analytics
/// intake, as the event "attribution" with the name and its token first.
class AttributionAnalyticsAgent final : public UAAnalyticsAgent, public Lifetime {
public:
    /// Pairs the names and tokens by place.
    AttributionAnalyticsAgent(const std::vector<std::string>& eventNames, const std::vector<std::string>& eventTokens,
                              IMainAppService& appService);

    // Scene names and user properties sent to all agents end here without effect.
    void LogSceneName(const std::string&, const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& eventName) override;
    void LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void LogRevenue(const std::string& eventName, double value, const std::string& currency,
                    const std::string& transactionId, const std::string& productId) override;
    void LogAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                      const std::string& adPlacement) override;

    std::size_t Pending() const { return pendingEvents.size(); }

private:
    // Owns copies of its texts, so it can outlive the call that made it. An absent revenue is
    // distinct from a revenue of 0.
    struct AttributionEvent {
        std::string name;
        std::string token;
        // A list of pairs keeps the order of insertion and allows a repeated key, which a map
        // would not.
        std::vector<std::pair<std::string, std::string>> callbackParameters;
        std::optional<std::pair<double, std::string>> revenue;
    };

    void Send(const AttributionEvent& event) const;
    void SendOrQueue(AttributionEvent event);
    Routine WaitForAttributionReady();

    // Holds one token for each name; a name cannot keep two.
    std::map<std::string, std::string> eventTokens;
    std::vector<AttributionEvent> pendingEvents;
    IMainAppService& appService;
};

/// The main analytics service, `Platform().analytics`: queues until the host reports the cloud ready.
class CloudAnalyticsAgent final : public IAnalyticsAgent, public Lifetime {
public:
    static constexpr std::size_t LongestText = 100;

    explicit CloudAnalyticsAgent(IMainAppService& appService);

    bool IsUAAgent() const override { return false; }
    void LogSceneName(const std::string& sceneName, const std::string& sceneClass) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& eventName) override;
    void LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) override;
    // AnalyticsManager sends revenue to UA agents only. Ad revenue reaches this agent as an
    // "ad_impression" event with parameters instead.
    void LogRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&) override {}
    void LogAdRevenue(double, const std::string&, const std::string&, const std::string&) override {}
    void LogLoyalUser() override { LogEvent("LoyalUsers"); }
    void LogShowBannerAd() override {}
    void LogShowInterstitialAd() override {}
    // Clicks still arrive here as the "bi_ad_click" event, which carries more detail than this
    // hook.
    void LogBannerAdClicked(const std::string&, const std::string&) override {}
    void LogInterstitialAdClicked(const std::string&, const std::string&) override {}
    void LogCompleteRewardedAd(const std::string&, const std::string&) override {}

private:
    // Absent parameters mark an event logged by name alone, as opposed to one logged with an empty
    // set.
    struct EventData {
        std::string EventName;
        std::optional<AnalyticsParameters> Parameters;
    };
    struct UserProperty {
        std::string Name;
        std::string Value;
    };
    struct SceneData {
        std::string Name;
        std::string Class;
    };

    void Send(const std::string& eventName, const AnalyticsParameters& parameters) const;
    Routine WaitForCloudReady();

    // Events, user properties and scenes wait in separate lists, so the order is known within a
    // kind but not between kinds.
    std::vector<EventData> pendingEvents;
    std::vector<UserProperty> pendingUserProperties;
    std::vector<SceneData> pendingSceneNames;
    IMainAppService& appService;
};

/// An optional second analytics service, with text parameters. Off in this game's configuration.
class SecondaryAnalyticsAgent final : public IAnalyticsAgent {
public:
    SecondaryAnalyticsAgent(std::string apiKey, int durationSessionTimeout, bool disabled);

    bool IsUAAgent() const override { return false; }
    void LogSceneName(const std::string&, const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void LogEvent(const std::string& eventName) override;
    void LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters) override;
    void LogRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&) override {}
    void LogAdRevenue(double, const std::string&, const std::string&, const std::string&) override {}
    // The loyal-user hook does nothing here, though the other back ends turn it into an event.
    void LogLoyalUser() override {}
    void LogShowBannerAd() override {}
    void LogShowInterstitialAd() override {}
    void LogBannerAdClicked(const std::string& adUnitId, const std::string& adNetwork) override;
    void LogInterstitialAdClicked(const std::string& adUnitId, const std::string& adNetwork) override;
    void LogCompleteRewardedAd(const std::string& adUnitId, const std::string& adNetwork) override;

private:
    void LogAd(const std::string& eventName, const std::string& adUnitId, const std::string& adNetwork);

    bool disabled;
};

} // namespace quorvel::Zentrel
