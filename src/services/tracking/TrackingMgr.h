#pragma once

#include "engine/scene/Component.h"
#include "game/hubs/GameTypes.h"
#include "game/hubs/TrackingParameter.h"
#include "services/tracking/ConsumablePacks.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorvel {

/// The game's analytics event table: turns what the hubs report into named events with typed parameters, sent back
/// through `ServiceEvents.TrackEvent` and `TrackEventNoParam`. It holds no game logic.
class TrackingMgr : public Component {
public:
    /// Both sending fields of the service hub are bound.
    static bool IsServiceAvailable();

    /// Under the table's rules: dropped while the service is unavailable; parameters in the order given.
    static void Send(const std::string& name, std::vector<TrackingParameter> parameters);
    static void Send(const std::string& name);

    /// The short name of an ad network in a callback's text; "Unknow network!" for none.
    static std::string GetAdsNetwork(const std::string* network);
    /// "bg", "tile" or "avt" and the id in three digits at least: tile007.
    static std::string DecorationProductId(DecorGroup group, int itemId);

    /// The bought packs whose contents are being used.
    const ConsumablePacks& Packs() const { return packs; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    /// Closing the window and the signals end the game with no destruction: the table is torn down here, so that
    /// what it keeps is saved.
    void OnAppQuit() override;

private:
    /// The handlers of one subscription group live as long as its owner; its tear-down runs before they go.
    struct Group {
        std::string name;
        std::unique_ptr<Lifetime> owner = std::make_unique<Lifetime>();
        std::function<void()> tearDown;
    };
    Lifetime& AddGroup(std::string name, std::function<void()> tearDown = {});
    void TearDown();

    void InitTrackingAds();
    void AdsAwake();
    void InitTrackingGameplayStat();
    void InitTrackingLiveEvents();
    void InitTrackingIAPAndMoney();
    void InitTrackingTutorial();
    void InitTrackingResourcesCurrency();
    void InitTrackingiOS14();
    void InitTrackingMission();
    void InitTrackingDecor();
    void InitTrackingPiggyBank();
    void InitTrackingGetComebackGift();
    void InitTrackingShowUserSurveyBtn();
    void InitTrackingTournament();
    void InitTrackingWordRace();
    void InitTrackingTeam();
    void InitTrackingABTLevel();
    void InitTrackingTeamTournament();
    void InitTrackingNotification();

    void HandleEarnCoin(int amount);
    void HandleEngagementSecond(int seconds);
    void HandleGameOverOpen();
    void HandleDecorDailyUse();

    ConsumablePacks packs;
    /// The decoration items already reported today, by group.
    std::vector<std::string> equippedToday[3];

    std::vector<Group> groups;
    std::vector<std::function<void()>> onAwake;
};

} // namespace quorvel
