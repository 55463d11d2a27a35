/*
 * Decides which tutorial, battle pass flow or sale introduction should follow a won level, and
 * starts one. Decide takes a snapshot after refreshing the schedules it depends on; the popup uses
 * Any to hold back its Next button and calls StartFirst when the entrance has ended. What does not
 * get its turn is not stored, but worked out afresh by the next Decide.
 */
#include "ui/screens/level_complete/PendingFlows.h"

#include "engine/storage/Preferences.h"
#include "game/play/GameCore.h"
#include "game/ports/LeaderboardPort.h"
#include "game/ports/TournamentPort.h"
#include "ui/ports/BattlePassUiPort.h"
#include "ui/ports/DecorationUiPort.h"

namespace quorvel {

namespace {

// Used both for asking and for starting, so that CheckTriggerFlow works under the same conditions
// that CanTriggerAnyFlow answered for.
constexpr BattlePassFlows AfterALevel{.announceEnded = true, .remindToday = true, .canIntroduce = true};

} // namespace

bool PendingFlows::IsShowTutorialDecoration()
{
    // Due as soon as the level before LevelUnlockDecoration is finished.
    return !Port<DecorationUiPort>().IsFinishedTutorial() &&
           GameCore::Instance()->GetHighestFinishedLevel() >= DecorationSetting::LevelUnlockDecoration - 1;
}

bool PendingFlows::IsShowTutorialLeaderboard()
{
    // Keeps this tutorial at a distance from the decoration one: if that was finished at level 14,
    // the highest level must be at least 16. It also needs the decoration tutorial finished, so
    // the two are not due together.
    const int decorationTaughtAt = std::max(DecorationSetting::LevelShowButtonDecoration,
                                            Preferences::GetInt(DecorationSetting::LevelFinishTutorialDecorKey));
    return !Port<LeaderboardPort>().IsFinishedTutorial() && Port<DecorationUiPort>().IsFinishedTutorial() &&
           GameCore::Instance()->GetHighestLevel() - 2 >= decorationTaughtAt;
}

bool PendingFlows::IsShowTutorialTournament()
{
    return Port<TournamentPort>().ShouldShowTutorial();
}

PendingFlows PendingFlows::Decide()
{
    // Filled by position, so the order of these calls must match the order of the first three
    // fields.
    PendingFlows flows{IsShowTutorialDecoration(), IsShowTutorialLeaderboard(), IsShowTutorialTournament()};

    auto& battlePass = Port<BattlePassUiPort>();
    // Schedules and buttons are refreshed before the questions below, which would otherwise be
    // answered from old state.
    battlePass.RefreshSchedules();
    battlePass.RefreshBattlePassButtons();
    flows.isBattlePassCanTriggerAnyFlow = battlePass.CanTriggerAnyFlow(AfterALevel);
    flows.isBattlePassCanPlayNewRewardAnim = battlePass.CanAnimEarnNewRewardForButtons();

    Port<DecorationUiPort>().RefreshSchedule();
    flows.isIntroduceDecorSale = Port<DecorationUiPort>().CanIntroduce();
    return flows;
}

void PendingFlows::StartFirst() const
{
    // The order of the branches is the priority: tutorials first, then the battle pass, then the
    // sale.
    if (isShowTutorialDecoration)
        Port<DecorationUiPort>().HandleCheckDecorationMainMenu();
    else if (isShowTutorialLeaderboard)
        Port<LeaderboardPort>().SetupTutorial();
    else if (isShowTutorialTournament)
        Port<TournamentPort>().SetupTutorial();
    else if (isBattlePassCanTriggerAnyFlow)
        Port<BattlePassUiPort>().CheckTriggerFlow(AfterALevel);
    else if (isIntroduceDecorSale)
        Port<DecorationUiPort>().TriggerIntroduceFlow();
}

} // namespace quorvel
