#pragma once

#include "engine/data/Record.h"
#include "utils/singletons/Singleton.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quorvel {

/// The kinds of popup flow. One runs at a time, and each is queued at most once.
enum class SeqFuncType {
    Decoration,
    DecorSalePopup,
    DailyReward,
    RateGame,
    Leaderboard,
    Mission,
    FirstTimeReward,
    HolidayOffer,
    SpecialBundle,
    LoopBundle,
    OneTimeOffer,
    WE,
    Shop,
    Bullseye,
    Bee,
    Firecracker,
    BasicControl,
    ShuffleAndHint,
    ChallengeWord,
    PermissionTracking,
    Tournament,
    WordRace,
    BattlePass,
    TeamFeature,
    UILoadingEntrance,
    ActionPopup,
    TeamTournament,
    SoftPNPermission,
    Compensate,
    NONE,
};
QUORVEL_ENUM(SeqFuncType, Decoration, DecorSalePopup, DailyReward, RateGame, Leaderboard, Mission, FirstTimeReward,
             HolidayOffer, SpecialBundle, LoopBundle, OneTimeOffer, WE, Shop, Bullseye, Bee, Firecracker, BasicControl,
             ShuffleAndHint, ChallengeWord, PermissionTracking, Tournament, WordRace, BattlePass, TeamFeature,
             UILoadingEntrance, ActionPopup, TeamTournament, SoftPNPermission, Compensate, NONE)

/// The popup queue, which keeps automatic popups from overlapping. There is no time-out: a flow that never calls
/// CloseFunction holds the queue for good.
class SequenceFunctionMgr : public Singleton<SequenceFunctionMgr> {
public:
    /// Runs the flow now, or queues it. When its kind is already queued or running it is dropped, unless it is to be
    /// merged. A view claims its kind with an empty flow while it shows. A kind once marked as not priority stays
    /// behind the others for the rest of the run.
    void OpenFunction(SeqFuncType type, Action func = {}, bool mergeFunc = false,
                      bool setThisTypeIsNotPriority = false);
    /// Ends the running flow and starts the next.
    void CloseFunction();
    /// Ends the running flow only when it is of that kind, so that a view never ends another's; nothing without a
    /// queue.
    static void CloseFunctionOf(SeqFuncType type);
    /// For a view that claims its kind while it shows: ends its entry when it runs, and withdraws it when it still
    /// waits, so that it never runs after the view has gone.
    static void EndFunctionOf(SeqFuncType type);

    /// The daily challenge's tutorial has a slot of its own: it waits for an empty queue, and then holds it.
    void OpenTutorialDC(Action func);
    void CloseTutorialDC();

    bool IsRunningFunc(SeqFuncType type) const { return isOpeningAutoFunction == type; }
    /// Running or waiting.
    bool IsQueuedFunc(SeqFuncType type) const
    {
        return IsRunningFunc(type) ||
               std::ranges::any_of(queueFunc, [type](const auto& flow) { return flow.Type == type; });
    }

private:
    struct FunctionAction {
        SeqFuncType Type;
        Action FuncAct;
    };

    void Enqueue(FunctionAction flow, bool isNotPriority);
    void RunFirstQueued();
    std::string Running() const;

    std::vector<FunctionAction> queueFunc;
    SeqFuncType isOpeningAutoFunction = SeqFuncType::NONE;
    Action tutorialDC;
    bool isOpeningTutorialDC = false;
    std::set<SeqFuncType> moveBehinds;
};

} // namespace quorvel
