/*
 * Carries the game's calls to the SDK host and the host's remote values back to the game.
 * Registration creates the host, gives it the defaults, initializes it and then binds the hub
 * fields. From there events, user properties and purchase logs go to the host's analytics, while a
 * configuration update comes back as OnRemoteConfigFetched. The methods share the orvaneApp
 * reference; those that forward to the analytics drop the call when the host or its analytics are
 * missing, so nothing is queued here.
 */
#include "services/VantorBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/ServiceEvents.h"
#include "services/analytics/AnalyticsManager.h"

namespace quorvel {

using namespace Zentrel;

void VantorBridge::OnRegistered()
{
    // The host must exist first, because AddListener uses orvaneApp without testing it.
    SetupOrvaneApp();
    AddListener();
}

void VantorBridge::OnDestroyed()
{
    if (!IsDuplicate())
        RemoveListener();
}

void VantorBridge::SetupOrvaneApp()
{
    // The first start with this bridge: the analytics have no first open of their own yet, so nothing they keep is
    // overwritten.
    if (!Preferences::HasKey(AnalyticsManager::KEY_FIRST_OPEN_DATE))
        ConvertDataToVantorFirstTime();
    // Cleared here and set only in HandleRemoteConfigUpdated; once true it stays true for as long
    // as this host is in use.
    fetchingIsCompleted = false;
    // The host hangs from the scene root, not from this bridge's object, and is kept across scenes
    // below.
    OrvaneApp& host = Scene::Root().AddChild<OrvaneApp>("OrvaneApp");
    // Stored before the defaults are set up, since SetupDefaultRemoteConfig reaches the host
    // through this field. The defaults in turn go in before Initialize, so the host starts with
    // them in hand.
    orvaneApp = host;
    SetupDefaultRemoteConfig();
    host.Initialize();
    host.Object().KeepAcrossScenes();
}

void VantorBridge::ConvertDataToVantorFirstTime()
{
    ConvertUserProperties();
    ConvertDataBIEvents();
}

void VantorBridge::ConvertUserProperties()
{
    Preferences::SetString(AnalyticsManager::KEY_FIRST_OPEN_DATE, Preferences::GetString("KEY_FIRST_OPEN_DATE"));
}

void VantorBridge::ConvertDataBIEvents()
{
    // Dates move as text, the day's show counts as integers and the summed ad values as floats,
    // hence the separate loops: each key must be read and written with the type it was saved
    // under.
    Preferences::SetString(KEY_LAST_OPEN_DATE, Preferences::GetString(KEY_LAST_OPEN_DATE_OLD));
    // Each pair is the new name, then a pointer to the older name, which avoids copying the member
    // string. A count of 5 under KEY_SHOW_BANNER_NUMBER_TODAY is written as 5 under
    // SHOW_BANNER_NUMBER_TODAY.
    for (const auto& [to, from] :
         {std::pair{KEY_SHOW_BANNER_NUMBER_TODAY, &KEY_SHOW_BANNER_NUMBER_TODAY_OLD},
          std::pair{KEY_SHOW_INTERSTITIAL_NUMBER_TODAY, &KEY_SHOW_INTERSTITIAL_NUMBER_TODAY_OLD},
          std::pair{KEY_SHOW_REWARDED_NUMBER_TODAY, &KEY_SHOW_REWARDED_NUMBER_TODAY_OLD}})
        Preferences::SetInt(to, Preferences::GetInt(*from));
    for (const auto& [to, from] : {std::pair{KEY_BANNER_AD_CUM_VALUE_USD, &KEY_BANNER_CUM_VALUE_USD_OLD},
                                   std::pair{KEY_INTERSTITIAL_AD_CUM_VALUE_USD, &KEY_AD_INTERSTITIAL_CUM_VALUE_USD_OLD},
                                   std::pair{KEY_REWARDED_AD_CUM_VALUE_USD, &KEY_REWARDED_AD_CUM_VALUE_USD_OLD},
                                   std::pair{KEY_AD_CUM_SUM_VALUE_USD, &KEY_AD_CUM_SUM_VALUE_USD_OLD}})
        Preferences::SetFloat(to, Preferences::GetFloat(*from));
}

void VantorBridge::SetupDefaultRemoteConfig()
{
    // The type of the argument picks the overload, and so the type of the default. The survey link
    // is the one entry sent as text; another text default needs its own case here, or its
    // LongValue goes out instead.
    for (const auto& [key, value] : RemoteDefaults()) {
        if (key == "user_survey_url")
            orvaneApp->AddDefaultRemoteConfig(key, value.StringValue);
        else
            orvaneApp->AddDefaultRemoteConfig(key, value.LongValue);
    }
}

void VantorBridge::AddListener()
{
    ServiceEvents& hub = ServiceE();
    hub.TrackEventNoParam.Add(*this, &VantorBridge::TrackEventNoParam);
    hub.TrackEvent.Add(*this, &VantorBridge::TrackEvent);
    hub.SetUserProperty.Add(*this, &VantorBridge::SetUserProperty);
    // This one sits on the host, not on the hub, so RemoveListener has to take it off the host
    // separately.
    orvaneApp->OnRemoteConfigsUpdated.Add(*this, [this] { HandleRemoteConfigUpdated(); });
    hub.FBGetRemoteConfigData.Add(*this, [this](const std::string& key) { return GetRemoteConfigData(key); });
    // The analytics' own milestones of finished games and of the tutorial are left uncalled: the game reports its
    // game counts through its own events, and would otherwise report a third game twice.
    AddListenerAds();
}

void VantorBridge::RemoveListener()
{
    ServiceEvents& hub = ServiceE();
    hub.TrackEventNoParam.Remove(*this);
    hub.TrackEvent.Remove(*this);
    hub.SetUserProperty.Remove(*this);
    // Each hub field bound in AddListener needs its Remove here, or the hub keeps a handler that
    // points to a destroyed bridge.
    hub.FBGetRemoteConfigData.Remove(*this);
    RemoveListenerAds();
    // Tested because the reference may be empty by now; the hub fields above do not depend on the
    // host.
    if (orvaneApp)
        orvaneApp->OnRemoteConfigsUpdated.Remove(*this);
}

void VantorBridge::HandleRemoteConfigUpdated()
{
    Log::Info("[vantor] OnRemoteConfigFetched");
    ServiceE().OnRemoteConfigFetched();
    // Applying the defaults, or the values of an earlier run, is no fetch: the survey must not show offline.
    if (IsFirstFetchCompleted())
        fetchingIsCompleted = true;
}

IConfigValue VantorBridge::GetRemoteConfigData(const std::string& key) const
{
    // The host's values win as soon as it has a configuration object; until then the answer comes
    // from RemoteValue, so a caller may ask at any time.
    if (orvaneApp && orvaneApp->RemoteConfigs())
        return orvaneApp->RemoteConfigs()->GetValue(key);
    return RemoteValue(key);
}

bool VantorBridge::IsFirstFetchCompleted() const
{
    // A missing host or configuration counts as not fetched.
    return orvaneApp && orvaneApp->RemoteConfigs() && orvaneApp->RemoteConfigs()->IsFirstFetchCompleted();
}

bool VantorBridge::IsReadyCloud() const
{
    return orvaneApp && orvaneApp->IsCloudReady();
}

void VantorBridge::TrackEventNoParam(const std::string& eventName)
{
    if (orvaneApp && orvaneApp->Analytics())
        orvaneApp->Analytics()->TrackEvent(eventName, true);
}

// Turns the game's typed parameter list into the analytics' map, keyed by ID, and sends it in one
// call.
void VantorBridge::TrackEvent(const std::string& eventName, const std::vector<TrackingParameter>& trackParam)
{
    if (!orvaneApp || !orvaneApp->Analytics())
        return;
    AnalyticsParameters parameters;
    for (const TrackingParameter& parameter : trackParam) {
        // A map holds one value per ID, so a repeat would silently replace the first. With level=3
        // followed by level=4 the second is found here and the whole event is dropped with an
        // error, not sent with one of the two.
        if (parameters.contains(parameter.ID)) {
            Log::Error("[vantor] The event " + eventName + " repeats the parameter " + parameter.ID + ": not sent");
            return;
        }
        // Type says which of the value fields holds the data; the others are not looked at. Each
        // case stores its own C++ type, so the analytics can tell an integer from a float or a
        // text.
        switch (parameter.Type) {
        case TrackingParameter::TType::INT: parameters[parameter.ID] = std::int32_t{parameter.IntValue}; break;
        case TrackingParameter::TType::FLOAT: parameters[parameter.ID] = parameter.FloatValue; break;
        case TrackingParameter::TType::LONG: parameters[parameter.ID] = parameter.LongValue; break;
        case TrackingParameter::TType::STRING: parameters[parameter.ID] = parameter.StringValue; break;
        }
    }
    orvaneApp->Analytics()->TrackEventWithParameters(eventName, parameters, true);
}

void VantorBridge::SetUserProperty(const std::string& name, const std::string& value)
{
    // At once, ready or not: the agents keep what comes before their service is up, every property of it.
    if (orvaneApp && orvaneApp->Analytics())
        orvaneApp->Analytics()->SetUserProperty(name, value);
}

void VantorBridge::LogBussinessEvent(const std::string& productName, const std::string& productId, double localPrice,
                                     const std::string& currency, const std::string& storeReceipt,
                                     const std::string& storeTransactionId, const std::string& screenName,
                                     const std::string& promoCode)
{
    // Arguments pass through unchanged. Without analytics the purchase goes unlogged, and the
    // caller gets no sign of it.
    if (orvaneApp && orvaneApp->Analytics())
        orvaneApp->Analytics()->LogBussinessEvent(productName, productId, localPrice, currency, storeReceipt,
                                                  storeTransactionId, screenName, promoCode);
}

void VantorBridge::LogRevenue(double value, const std::string& currency, const std::string& transactionId,
                              const std::string& productId)
{
    if (orvaneApp && orvaneApp->Analytics())
        orvaneApp->Analytics()->LogRevenue(value, currency, transactionId, productId);
}

} // namespace quorvel
