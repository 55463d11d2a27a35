#include "services/analytics/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "services/sdk/OrvaneApp.h"

#include <exception>
#include <typeinfo>

namespace quorvel::Zentrel {
namespace {

bool All(const IAnalyticsAgent&)
{
    return true;
}
bool UA(const IAnalyticsAgent& agent)
{
    return agent.IsUAAgent();
}
bool NotUA(const IAnalyticsAgent& agent)
{
    return !agent.IsUAAgent();
}

} // namespace

AnalyticsManager::AnalyticsManager(int durationSessionTimeout, IMainAppService& appService)
    : durationSessionTimeout(durationSessionTimeout), appService(appService)
{}

template <class Call>
void AnalyticsManager::ForAgents(bool (*picks)(const IAnalyticsAgent&), const Call& call)
{
    for (const auto& agent : analyticsAgents) {
        if (!picks(*agent))
            continue;
        // One back end's failure must not reach the game's handlers, nor keep the others from the call.
        try {
            call(*agent);
        } catch (const std::exception& failure) {
            const IAnalyticsAgent& failed = *agent;
            Log::Error("[Analytics] " + ShortTypeName(typeid(failed)) + " failed: " + failure.what());
        }
    }
}

void AnalyticsManager::AddAgent(std::shared_ptr<IAnalyticsAgent> agent)
{
    analyticsAgents.push_back(std::move(agent));
}

void AnalyticsManager::TrackEvent(const std::string& eventName, bool allAgents)
{
    ForAgents(allAgents ? All : NotUA, [&](IAnalyticsAgent& agent) { agent.LogEvent(eventName); });
}

void AnalyticsManager::TrackEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters,
                                                bool allAgents)
{
    ForAgents(allAgents ? All : NotUA,
              [&](IAnalyticsAgent& agent) { agent.LogEventWithParameters(eventName, parameters); });
}

void AnalyticsManager::TrackUAEvent(const std::string& eventName)
{
    ForAgents(UA, [&](IAnalyticsAgent& agent) { agent.LogEvent(eventName); });
}

void AnalyticsManager::TrackUAEventWithParameters(const std::string& eventName, const AnalyticsParameters& parameters)
{
    ForAgents(UA, [&](IAnalyticsAgent& agent) { agent.LogEventWithParameters(eventName, parameters); });
}

void AnalyticsManager::TrackSceneName(const std::string& sceneName, const std::string& sceneClass)
{
    ForAgents(All, [&](IAnalyticsAgent& agent) { agent.LogSceneName(sceneName, sceneClass); });
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value)
{
    ForAgents(All, [&](IAnalyticsAgent& agent) { agent.SetUserProperty(name, value); });
}

void AnalyticsManager::LogRevenue(double value, const std::string& currency, const std::string& transactionId,
                                  const std::string& productId)
{
    ForAgents(UA, [&](IAnalyticsAgent& agent) {
        agent.LogRevenue("in_app_purchase", value, currency, transactionId, productId);
    });
}

void AnalyticsManager::LogAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                                    const std::string& adPlacement, const std::string& adFormat)
{
    ForAgents(UA, [&](IAnalyticsAgent& agent) { agent.LogAdRevenue(revenue, networkName, adUnitId, adPlacement); });
    AnalyticsParameters parameters;
    parameters["ad_platform"] = std::string("house");
    parameters["ad_source"] = networkName;
    parameters["ad_unit_name"] = adUnitId;
    parameters["ad_format"] = adFormat;
    parameters["value"] = revenue;
    parameters["currency"] = std::string("USD");
    TrackEventWithParameters("ad_impression", parameters, false);
}

void AnalyticsManager::LogBussinessEvent(const std::string& productName, const std::string& productId,
                                         double localPrice, const std::string& currency, const std::string& receipt,
                                         const std::string& storeTransactionId, const std::string& screenName,
                                         const std::string& promoCode)
{
    AnalyticsParameters parameters;
    parameters["currency"] = currency;
    parameters["product_name"] = productName;
    parameters["quantity"] = std::int32_t{1};
    parameters["product_id"] = productId;
    parameters["value"] = localPrice;
    parameters["price"] = localPrice;
    parameters["transaction_id"] = OrvaneZentrelUtils::GetIAPProductTransactionId(receipt, storeTransactionId);
    parameters["event_source_screen_class"] = screenName;
    parameters["promo_code"] = promoCode.empty() ? std::string("null") : promoCode;
    TrackEventWithParameters("bi_business_event", parameters, false);
}

void AnalyticsManager::Start()
{
    if (!reportUserPropertiesRoutine)
        reportUserPropertiesRoutine = appService.StartRoutine(ReportUserProperties());
}

Routine AnalyticsManager::ReportUserProperties()
{
    co_await NextFrame{};
    OnRequiredUserPropertiesReported();
}

} // namespace quorvel::Zentrel
