#pragma once

#include "tools/cheats/CheatPanels.h"
#include "ui/framework/UIViewBase.h"

#include <string>
#include <vector>

namespace quorvel {

class Button;
class Toggle;

/// The debug tool's root: a button for each feature panel. It is a view of the always-on-top layer that only a
/// developer build opens.
class CheatTool : public UIViewBase {
public:
    static Ref<CheatTool> Instance();

    Ref<Button> BtnShowCheat;
    Ref<SceneObject> CheatGO;
    Ref<kit::RoundButton> BtnX;
    Ref<Toggle> ToggleCheatTimeBundle, ToggerShowIdDecoration, ToggleDebug;
    Ref<SceneObject> DebugObj;

    Ref<CheatSpendingProfile> CheatSpendingProfileIns;
    Ref<CheatConsumptionItem> CheatConsumptionItemIns;
    Ref<CheatBrillianceScore> CheatBrillianceScoreIns;
    Ref<CheatDailyQuest> CheatDailyQuestIns;
    Ref<CheatMktClip> CheatMktClipIns;
    Ref<CheatWEVersion2> CheatWEVersion2Ins;
    Ref<CheatTournament> CheatTournamentIns;
    Ref<CheatPiggyBank> CheatPiggyBankIns;
    Ref<CheatWordRace> CheatWordRaceIns;
    Ref<CheatGamePlay> CheatGamePlayIns;
    Ref<CheatBackend> CheatBackendIns;
    Ref<CheatWeeklyEvent> CheatWeeklyEventIns;
    Ref<CheatDailyChallenge> CheatDailyChallengeIns;
    Ref<quorvel::CheatBattlePass> CheatBattlePass;
    Ref<quorvel::CheatDecorSale> CheatDecorSale;
    Ref<quorvel::CheatLeaderboardSegment> CheatLeaderboardSegment;
    Ref<CheatTeam> CheatTeamIns;
    Ref<CheatLevelSet> CheatLevelSetIns;
    Ref<CheatTeamTournament> CheatTeamTournamentIns;
    Ref<CheatOptimizeAsset> CheatOptimizeAssetIns;
    Ref<CheatNotifV2> CheatNotifV2Ins;

    void Build() override;
    void OpenView(const UIData& data) override;

    /// Hides the list and shows the panel.
    void Open(CheatPanel& panel);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    template <class Panel>
    Ref<Panel> AddPanel(std::string heading);

    struct Entry {
        std::string button;
        std::string text;
        Ref<CheatPanel> panel;
    };
    std::vector<Entry> entries;
};

/// In a developer build: registers the tool, opens it with F12, and shows the frame time over everything.
void InstallCheats(SceneObject& root);

} // namespace quorvel
