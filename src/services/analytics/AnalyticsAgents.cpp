/*
 * Turns app, ad and revenue happenings into events for the platform's analytics, in a different
 * shape for each agent. The attribution agent sends just the events that have a token, all under
 * one event name with the real name as a parameter, while the cloud agent keeps the event's own
 * name and typed values. Both start a routine in their constructor that waits for their service to
 * be ready and then replays what was queued until then. The secondary agent has no queue: it sends
 * at once, with values as text, or drops the call when disabled.
 */
#include "services/analytics/AnalyticsAgents.h"

#include "platform/Platform.h"
#include "utils/text/StringUtils.h"

#include <fmt/format.h>

namespace quorvel::Zentrel {

// Strings pass through unchanged and other values are formatted with fmt's default style, so 3
// becomes "3" and 2.5 becomes "2.5".
std::string TextOf(const AnalyticsParameterValue& value)
{
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return v;
            else
                return fmt::format("{}", v);
        },
        value);
}

// Each banner show counts twice, once under the name shared with interstitials and once under its
// own, so totals over both formats and per format can be read without adding events up.
void UAAnalyticsAgent::LogShowBannerAd()
{
    LogEvent("show_ad");
    LogEvent("show_banner");
}

void UAAnalyticsAgent::LogShowInterstitialAd()
{
    LogEvent("show_ad");
    LogEvent("show_interstitial");
}

// The unit id and network are ignored here; what is logged is just the shared click event and the
// banner's own.
void UAAnalyticsAgent::LogBannerAdClicked(const std::string&, const std::string&)
{
    LogEvent("click_ad");
    LogEvent("click_banner_ad");
}

void UAAnalyticsAgent::LogInterstitialAdClicked(const std::string&, const std::string&)
{
    LogEvent("click_ad");
    LogEvent("click_interstitial_ad");
}

void UAAnalyticsAgent::LogCompleteRewardedAd(const std::string&, const std::string&)
{
    LogEvent("complete_rewarded_ads");
}

// Pairs names and tokens by position and stops at the shorter list: three names with two tokens
// give two entries, and the third name is then treated as unknown. If a name occurs twice, its
// later token wins.
AttributionAnalyticsAgent::AttributionAnalyticsAgent(const std::vector<std::string>& eventNames,
                                                     const std::vector<std::string>& tokens,
                                                     IMainAppService& appService)
    : appService(appService)
{
    for (std::size_t i = 0; i < eventNames.size() && i < tokens.size(); ++i)
        eventTokens[eventNames[i]] = tokens[i];
    appService.StartRoutine(WaitForAttributionReady());
}

// Flattens one event into a single "attribution" event. A revenue of 4.99 USD on "purchase" gives
// event=purchase, its token, revenue=4.99 and currency=USD, followed by the callback parameters.
void AttributionAnalyticsAgent::Send(const AttributionEvent& event) const
{
    std::vector<AnalyticsParameter> parameters{{"event", event.name}, {"token", event.token}};
    if (event.revenue) {
        parameters.push_back({"revenue", event.revenue->first});
        parameters.push_back({"currency", event.revenue->second});
    }
    // These four names belong to the event itself. A callback parameter using one of them is left
    // out, even when the event carries no revenue, so no key appears twice with different
    // meanings.
    for (const auto& [name, value] : event.callbackParameters)
        if (name != "event" && name != "token" && name != "revenue" && name != "currency")
            parameters.push_back({name, value});
    Platform().analytics->LogEvent("attribution", std::move(parameters));
}

void AttributionAnalyticsAgent::SendOrQueue(AttributionEvent event)
{
    if (appService.IsAttributionReady())
        Send(event);
    else
        pendingEvents.push_back(std::move(event));
}

// A name without a token is dropped silently, before the ready check, so it never takes up room in
// the queue.
void AttributionAnalyticsAgent::LogEvent(const std::string& eventName)
{
    if (const auto token = eventTokens.find(eventName); token != eventTokens.end())
        SendOrQueue({.name = eventName, .token = token->second});
}

void AttributionAnalyticsAgent::LogEventWithParameters(const std::string& eventName,
                                                       const AnalyticsParameters& parameters)
{
    const auto token = eventTokens.find(eventName);
    if (token == eventTokens.end())
        return;
    AttributionEvent event{.name = eventName, .token = token->second};
    if (!appService.IsAttributionReady()) {
        pendingEvents.push_back(std::move(event));
        return;
    }
    // Values become text here because callback parameters are held as strings; Send then filters
    // out the reserved names.
    for (const auto& [name, value] : parameters)
        event.callbackParameters.emplace_back(name, TextOf(value));
    Send(event);
}

// Revenue travels in its own field and the two ids as callback parameters, so Send writes all of
// them whether the event goes now or from the queue.
void AttributionAnalyticsAgent::LogRevenue(const std::string& eventName, double value, const std::string& currency,
                                           const std::string& transactionId, const std::string& productId)
{
    const auto token = eventTokens.find(eventName);
    if (token == eventTokens.end())
        return;
    SendOrQueue({.name = eventName,
                 .token = token->second,
                 .callbackParameters = {{"transaction_id", transactionId}, {"product_id", productId}},
                 .revenue = std::pair(value, currency)});
}

// Needs no token, as it has its own event name. The amount is labelled USD without conversion, so
// callers must pass US dollars.
void AttributionAnalyticsAgent::LogAdRevenue(double revenue, const std::string& networkName,
                                             const std::string& adUnitId, const std::string& adPlacement)
{
    Platform().analytics->LogEvent("attribution_ad_revenue", {{"source", std::string("house_ads")},
                                                              {"revenue", revenue},
                                                              {"currency", std::string("USD")},
                                                              {"ad_network", networkName},
                                                              {"ad_unit", adUnitId},
                                                              {"placement", adPlacement}});
}

Routine AttributionAnalyticsAgent::WaitForAttributionReady()
{
    co_await WaitUntil{[this] { return appService.IsAttributionReady(); }};
    // Replays in the order of arrival. Send never touches the queue, so the loop's iterators stay
    // valid, and clearing afterwards releases the sent events.
    for (const AttributionEvent& event : pendingEvents)
        Send(event);
    pendingEvents.clear();
}

CloudAnalyticsAgent::CloudAnalyticsAgent(IMainAppService& appService) : appService(appService)
{
    appService.StartRoutine(WaitForCloudReady());
}

void CloudAnalyticsAgent::Send(const std::string& eventName, const AnalyticsParameters& parameters) const
{
    std::vector<AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    // Every integer goes as a 64-bit integer and every real as a double; texts are cut to their first characters, never
    // inside one.
    for (const auto& [name, value] : parameters) {
        converted.push_back({name, std::visit(
                                       [](const auto& v) -> AnalyticsValue {
                                           using T = std::decay_t<decltype(v)>;
                                           // The string case must be split off at compile time,
                                           // since the numeric casts below would not compile for a
                                           // string. An int 7 leaves as a 64-bit 7, a float 0.5 as
                                           // a double 0.5.
                                           if constexpr (std::is_same_v<T, std::string>)
                                               return CustomUtils::StringUtils::Left(v, static_cast<int>(LongestText));
                                           else if constexpr (std::is_floating_point_v<T>)
                                               return static_cast<double>(v);
                                           else
                                               return static_cast<std::int64_t>(v);
                                       },
                                       value)});
    }
    Platform().analytics->LogEvent(eventName, std::move(converted));
}

void CloudAnalyticsAgent::LogSceneName(const std::string& sceneName, const std::string& sceneClass)
{
    if (!appService.IsCloudReady()) {
        pendingSceneNames.push_back({sceneName, sceneClass});
        return;
    }
    Platform().analytics->LogEvent("screen_view", {{"screen_name", sceneName}, {"screen_class", sceneClass}});
}

void CloudAnalyticsAgent::SetUserProperty(const std::string& name, const std::string& value)
{
    if (!appService.IsCloudReady()) {
        pendingUserProperties.push_back({name, value});
        return;
    }
    Platform().analytics->SetUserProperty(name, value);
}

void CloudAnalyticsAgent::LogEvent(const std::string& eventName)
{
    if (!appService.IsCloudReady()) {
        // The empty optional marks an event logged without parameters, so the replay can tell it
        // from one logged with an empty set.
        pendingEvents.push_back({eventName, std::nullopt});
        return;
    }
    Platform().analytics->LogEvent(eventName);
}

void CloudAnalyticsAgent::LogEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters)
{
    if (!appService.IsCloudReady()) {
        pendingEvents.push_back({eventName, parameters});
        return;
    }
    Send(eventName, parameters);
}

Routine CloudAnalyticsAgent::WaitForCloudReady()
{
    co_await WaitUntil{[this] { return appService.IsCloudReady(); }};
    // Events go first, then user properties, then scenes. Order is kept within each queue but not
    // across them: a property set before an event is still replayed after it.
    for (const EventData& event : pendingEvents) {
        if (event.Parameters)
            Send(event.EventName, *event.Parameters);
        else
            Platform().analytics->LogEvent(event.EventName);
    }
    pendingEvents.clear();
    for (const UserProperty& property : pendingUserProperties)
        Platform().analytics->SetUserProperty(property.Name, property.Value);
    pendingUserProperties.clear();
    // LogSceneName queues while the service isn't ready, which would grow this list during the
    // loop; it's called here only after the wait above has seen the service ready.
    for (const SceneData& scene : pendingSceneNames)
        LogSceneName(scene.Name, scene.Class);
    pendingSceneNames.clear();
}

SecondaryAnalyticsAgent::SecondaryAnalyticsAgent(std::string, int, bool disabled) : disabled(disabled) {}

void SecondaryAnalyticsAgent::LogEvent(const std::string& eventName)
{
    if (!disabled)
        Platform().analytics->LogEvent("secondary", {{"event", eventName}});
}

void SecondaryAnalyticsAgent::LogEventWithParameters(const std::string& eventName,
                                                     const AnalyticsParameters& parameters)
{
    if (disabled)
        return;
    // The event name takes the "event" key, so a parameter of that name is skipped below rather
    // than sent as a second one.
    std::vector<AnalyticsParameter> texts{{"event", eventName}};
    for (const auto& [name, value] : parameters)
        if (name != "event")
            texts.push_back({name, TextOf(value)});
    Platform().analytics->LogEvent("secondary", std::move(texts));
}

// Goes through LogEventWithParameters, so the disabled check and the conversion to text apply to
// ad events too. A banner click arrives as "secondary" with event=ClickBannerAds, ad_network and
// ad_unit.
void SecondaryAnalyticsAgent::LogAd(const std::string& eventName, const std::string& adUnitId,
                                    const std::string& adNetwork)
{
    AnalyticsParameters parameters;
    parameters["ad_network"] = adNetwork;
    parameters["ad_unit"] = adUnitId;
    LogEventWithParameters(eventName, parameters);
}

void SecondaryAnalyticsAgent::LogBannerAdClicked(const std::string& adUnitId, const std::string& adNetwork)
{
    LogAd("ClickBannerAds", adUnitId, adNetwork);
}

void SecondaryAnalyticsAgent::LogInterstitialAdClicked(const std::string& adUnitId, const std::string& adNetwork)
{
    LogAd("ClickInterstitialAds", adUnitId, adNetwork);
}

void SecondaryAnalyticsAgent::LogCompleteRewardedAd(const std::string& adUnitId, const std::string& adNetwork)
{
    LogAd("CompleteRewardedAds", adUnitId, adNetwork);
}

} // namespace quorvel::Zentrel
