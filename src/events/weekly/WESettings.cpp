/*
 * Tells mole events from block events by the type id, and builds the tracking names of one
 * occurrence. Each tracking name starts from GenerateEventIDTracking and adds at most a suffix, so
 * a change to that id reaches them all.
 */
#include "events/weekly/WESettings.h"

#include "events/weekly/WERecords.h"

namespace quorvel {

bool WESettings::IsEventMole(std::string_view eventTypeId)
{
    return eventTypeId.find("mole") != std::string_view::npos;
}

bool WESettings::IsEventMole(const WEEventType& eventType)
{
    return IsEventMole(eventType.EventId);
}

bool WESettings::IsEventMole(const WEEvent& event)
{
    return IsEventMole(event.EventId);
}

std::string WESettings::GenerateEventIDTracking(const WEEvent& event)
{
    return event.GenerateIDTracking();
}

std::string WESettings::GenerateEventIDTrackingNumber(const WEEvent& event, int n)
{
    return GenerateEventIDTracking(event) + "_" + std::to_string(n);
}

std::string WESettings::FromParamOfEarnVirtualCurrency(const WEEvent& event)
{
    return GenerateEventIDTracking(event);
}

// Gives the same text as ScreenNameOfTrackRewardedAdsFor_WatchX2, such as "we_bee_a_20240305_x2",
// so a doubled earning and the ad that paid for it carry one name.
std::string WESettings::FromParamOfEarnVirtualCurrencyFor_WatchX2Reward(const WEEvent& event)
{
    return GenerateEventIDTracking(event) + "_x2";
}

std::string WESettings::ScreenNameOfTrackRewardedAdsFor_WatchReset(const WEEvent& event)
{
    return GenerateEventIDTracking(event) + "_reset";
}

std::string WESettings::ScreenNameOfTrackRewardedAdsFor_WatchX2(const WEEvent& event)
{
    return GenerateEventIDTracking(event) + "_x2";
}

std::string WESettings::ScreenNameOfTrackRewardedAdsFor_WatchToken(const WEEvent& event)
{
    return GenerateEventIDTracking(event) + "_token";
}

} // namespace quorvel
