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

Lifetime& TrackingMgr::AddGroup(std::string name, std::function<void()> tearDown)
{
    return *groups.emplace_back(Group{.name = std::move(name), .tearDown = std::move(tearDown)}).owner;
}

void TrackingMgr::InitTrackingIAPAndMoney()
{
    packs.Load();
    // The pack list is saved before its handlers go.
    Lifetime& owner = AddGroup("IAPAndMoney", [this] { packs.SaveComsumableIAPData(); });
    GameE().ConsumeItem.Add(owner, [this](ItemType kind, int amount) { packs.ConsumeItem(kind, amount); });
    GameE().AndroidQuitGame.Add(owner, [this] { packs.SaveComsumableIAPData(); });
    ServiceE().OnPurchaseSucceeded.Add(owner, [this](const std::string& sku) { packs.PurchaseSucceeded(sku); });
}

void TrackingMgr::OnCreated()
{
    // In this order.
    InitTrackingAds();
    InitTrackingGameplayStat();
    InitTrackingLiveEvents();
    InitTrackingIAPAndMoney();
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

void TrackingMgr::TearDown()
{
    // Each group's handlers go with their owner; other subscribers of the same fields stay.
    for (const Group& group : groups)
        if (group.tearDown)
            group.tearDown();
    groups.clear();
    onAwake.clear();
    // The flag says that the table was once made whole; it is not taken back when the table goes.
}

void TrackingMgr::OnDestroyed()
{
    TearDown();
}

void TrackingMgr::OnAppQuit()
{
    TearDown();
}

} // namespace quorvel
