#include "services/tracking/TrackingMgr.h"

#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "services/support/NativeHelper.h"

namespace quorvel {

bool TrackingMgr::IsServiceAvailable()
{
    return ServiceE().TrackEvent.HasHandlers() && ServiceE().TrackEventNoParam.HasHandlers();
}

void TrackingMgr::Send(const std::string& name, std::vector<TrackingParameter> parameters)
{
    if (IsServiceAvailable())
        ServiceE().TrackEvent(name, parameters);
}

void TrackingMgr::Send(const std::string& name)
{
    if (IsServiceAvailable())
        ServiceE().TrackEventNoParam(name);
}

Lifetime& TrackingMgr::AddGroup(std::string name)
{
    return *groups.emplace_back(Group{.name = std::move(name)}).owner;
}

void TrackingMgr::OnCreated()
{
    // In this order; the pack lifetimes come with the shop's catalogue.
    InitTrackingAds();
    InitTrackingGameplayStat();
    InitTrackingLiveEvents();
    InitTrackingTutorial();
    InitTrackingResourcesCurrency();
    InitTrackingiOS14();
    InitTrackingMission();
    InitTrackingDecor();
    InitTrackingPiggyBank();
    InitTrackingGetComebackGift();
    InitTrackingShowUserSurveyBtn();
    InitTrackingTournament();
    InitTrackingWordRace();
    InitTrackingTeam();
    InitTrackingABTLevel();
    InitTrackingTeamTournament();
    InitTrackingNotification();
    for (const auto& step : onAwake)
        step();
    GameE().InitedTracking = true;
}

void TrackingMgr::OnDestroyed()
{
    // Each group's handlers go with their owner; other subscribers of the same fields stay.
    groups.clear();
    onAwake.clear();
    GameE().InitedTracking = false;
}

} // namespace quorvel
