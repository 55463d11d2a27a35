// The debug tool of a developer build and each of its panels, photographed from the tool's own code: the shipped game
// registers no such view.
#include "app/views/ViewSample.h"
#include "tools/cheats/CheatTool.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {
namespace {

// Registers the tool's view, opens it and returns the tool once its instance exists and the view
// counts as open. Registration has to come before OpenUI, which is given nothing but the type. The
// samples in this list all pass through here, so none depends on another having run first.
Ref<CheatTool> OpenTool(Player& player)
{
    RegisterView<CheatTool>(UIType::CheatTool);
    UIWrapper::OpenUI(UIType::CheatTool);
    player.WaitUntil([] { return CheatTool::Instance() && UIWrapper::IsUIOpening(UIType::CheatTool); },
                     "the debug tool did not open");
    return CheatTool::Instance();
}

/// The sample of the panel that the tool keeps in that member.
template <class Panel>
ViewSample PanelSample(std::string name, Ref<Panel> CheatTool::*member)
{
    // The action captures a pointer to the member and not a panel, because the list is built
    // before any tool exists; the pointer is applied to the tool that OpenTool returns. The name
    // gets a prefix, so "weekly" becomes "cheat-weekly".
    return {UIType::CheatTool, "cheat-" + name, [member](Player& player) {
                const Ref<CheatTool> tool = OpenTool(player);
                // The inner part picks the tool's Ref to the panel, and the outer star turns that
                // into the panel that Open takes.
                tool->Open(*((*tool).*member));
            }};
}

// A panel normally needs one PanelSample line. The root and the word race bots have actions of
// their own, as the first opens no panel and the second goes on inside one.
const ViewSample Samples[] = {
    {UIType::CheatTool, "cheat-root", [](Player& player) { OpenTool(player); }},
    PanelSample("spending", &CheatTool::CheatSpendingProfileIns),
    PanelSample("consumption", &CheatTool::CheatConsumptionItemIns),
    PanelSample("brilliance", &CheatTool::CheatBrillianceScoreIns),
    PanelSample("quests", &CheatTool::CheatDailyQuestIns),
    PanelSample("clips", &CheatTool::CheatMktClipIns),
    PanelSample("weekly-2", &CheatTool::CheatWEVersion2Ins),
    PanelSample("tournament", &CheatTool::CheatTournamentIns),
    PanelSample("piggy-bank", &CheatTool::CheatPiggyBankIns),
    PanelSample("word-race", &CheatTool::CheatWordRaceIns),
    {UIType::CheatTool, "cheat-word-race-bots",
     [](Player& player) {
         const Ref<CheatTool> tool = OpenTool(player);
         tool->Open(*tool->CheatWordRaceIns);
         // The bots are reached by a switch inside the word race panel, so that panel must be open
         // before the tap.
         player.Tap("SwitchPanelButton");
     }},
    PanelSample("gameplay", &CheatTool::CheatGamePlayIns),
    PanelSample("backend", &CheatTool::CheatBackendIns),
    PanelSample("weekly", &CheatTool::CheatWeeklyEventIns),
    PanelSample("daily", &CheatTool::CheatDailyChallengeIns),
    PanelSample("pass", &CheatTool::CheatBattlePass),
    PanelSample("decor-sale", &CheatTool::CheatDecorSale),
    PanelSample("regions", &CheatTool::CheatLeaderboardSegment),
    PanelSample("team", &CheatTool::CheatTeamIns),
    PanelSample("level-set", &CheatTool::CheatLevelSetIns),
    PanelSample("team-tournament", &CheatTool::CheatTeamTournamentIns),
    PanelSample("events", &CheatTool::CheatOptimizeAssetIns),
    PanelSample("notifications", &CheatTool::CheatNotifV2Ins),
};

} // namespace
} // namespace quorvel
