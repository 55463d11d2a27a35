/*
 * Builds the debug view: a list of buttons and, behind it, the panel that each one opens. Build
 * creates the panels hidden and records them in entries, then makes the list from those entries.
 * Open swaps the list for a panel, and the panel's onHidden brings the list back. InstallCheats
 * registers the view, adds the F12 key that opens it, and puts up a frame-time label that does not
 * depend on the view.
 */
#include "tools/cheats/CheatTool.h"

#include "engine/canvas/Canvas.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Toggle.h"
#include "theme/Order.h"
#include "tools/frametime/FPSUpdater.h"
#include "ui/framework/UIWrapper.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

using namespace kit;

namespace {

// A static inside a function is created at its first use, so it does not depend on the order in
// which files set up their globals.
Ref<CheatTool>& Live()
{
    static Ref<CheatTool> tool;
    return tool;
}

/// Opens the tool at F12.
class CheatKey : public Component {
    void OnUpdate() override
    {
        if (Keyboard::WentDown(Key::F12))
            UIWrapper::OpenUI(UIType::CheatTool);
    }
};

constexpr int ButtonsInRow = 3;

} // namespace

// Empty before a tool is created and after the current one is destroyed, so check it before use.
Ref<CheatTool> CheatTool::Instance()
{
    return Live();
}

void CheatTool::OnCreated()
{
    // Set before the base class runs, so that whatever it calls can already reach the tool through
    // Instance.
    Live() = *this;
    UIViewBase::OnCreated();
}

void CheatTool::OnDestroyed()
{
    UIViewBase::OnDestroyed();
    // A second tool may have taken the slot before this one goes; its reference has to stay.
    if (Live() && &*Live() == this)
        Live() = {};
}

// Panel has to derive from CheatPanel, whose Compose and onHidden are used here. The heading
// serves both as the object's name and as the dialog's title.
template <class Panel>
Ref<Panel> CheatTool::AddPanel(std::string heading)
{
    SceneObject& object = Object().AddChild(heading);
    object.Fill();
    Panel& panel = object.Add<Panel>();
    panel.Compose(heading);
    panel.onHidden = [this] { CheatGO->SetActive(true); };
    // Switched off directly, not with Hide, which would run onHidden; that uses CheatGO, which
    // Build sets only after the panels are made.
    object.SetActive(false);
    return panel;
}

void CheatTool::Build()
{
    // Brings the list back over a panel. First, so that a tall panel covers it rather than it the panel.
    (kit::Button{.into = &BtnShowCheat,
                 .name = "BtnShowCheat",
                 .text = "Debug",
                 .style = Rewarding,
                 .size = {{240, ControlHeight}, 34},
                 .onClick = [this] { CheatGO->SetActive(true); }} |
     At(Anchor::BottomLeft, {150, 420}))
        .Build(Object());
    // Keeps the panels in the order of the calls, which is the order of their buttons in the list.
    // The assignments in the calls below also store each panel in its own typed member.
    const auto add = [this](std::string button, std::string text, Ref<CheatPanel> panel) {
        entries.push_back({std::move(button), std::move(text), std::move(panel)});
    };
    add("BtnSpendingProfile", "Spending",
        CheatSpendingProfileIns = AddPanel<quorvel::CheatSpendingProfile>("Spending"));
    add("BtnConsumptionProfile", "Consumption",
        CheatConsumptionItemIns = AddPanel<quorvel::CheatConsumptionItem>("Consumption"));
    add("BtnBrillianceScore", "Brilliance",
        CheatBrillianceScoreIns = AddPanel<quorvel::CheatBrillianceScore>("Brilliance"));
    add("BtnOpenCheatQuest", "Quests", CheatDailyQuestIns = AddPanel<quorvel::CheatDailyQuest>("Quests"));
    add("BtnMktCheat", "Clips", CheatMktClipIns = AddPanel<quorvel::CheatMktClip>("Clips"));
    add("BtnOpenCheatWEVer2", "Weekly 2", CheatWEVersion2Ins = AddPanel<quorvel::CheatWEVersion2>("Weekly 2"));
    add("BtnOpenTournament", "Tournament", CheatTournamentIns = AddPanel<quorvel::CheatTournament>("Tournament"));
    add("BtnOpenPiggyBank", "Piggy bank", CheatPiggyBankIns = AddPanel<quorvel::CheatPiggyBank>("Piggy bank"));
    add("BtnOpenWordRace", "Word race", CheatWordRaceIns = AddPanel<quorvel::CheatWordRace>("Word race"));
    add("BtnCheatGamePlay", "Gameplay", CheatGamePlayIns = AddPanel<quorvel::CheatGamePlay>("Gameplay"));
    add("BtnCheatBackend", "Backend", CheatBackendIns = AddPanel<quorvel::CheatBackend>("Backend"));
    add("BtnWeeklyEvent", "Weekly", CheatWeeklyEventIns = AddPanel<quorvel::CheatWeeklyEvent>("Weekly"));
    add("BtnDailyChallenge", "Daily", CheatDailyChallengeIns = AddPanel<quorvel::CheatDailyChallenge>("Daily"));
    // The type is written with its namespace because the member has the same name and would be
    // found first inside this class.
    add("BtnBattlePass", "Pass", CheatBattlePass = AddPanel<quorvel::CheatBattlePass>("Pass"));
    add("BtnDecorSale", "Decor sale", CheatDecorSale = AddPanel<quorvel::CheatDecorSale>("Decor sale"));
    add("BtnLeaderboardSegment", "Regions",
        CheatLeaderboardSegment = AddPanel<quorvel::CheatLeaderboardSegment>("Regions"));
    add("BtnTeam", "Team", CheatTeamIns = AddPanel<quorvel::CheatTeam>("Team"));
    add("BtnLevelSet", "Level set", CheatLevelSetIns = AddPanel<quorvel::CheatLevelSet>("Level set"));
    add("BtnTeamTournament", "Team tour", CheatTeamTournamentIns = AddPanel<quorvel::CheatTeamTournament>("Team tour"));
    add("BtnCheatOptimizeAsset", "Events", CheatOptimizeAssetIns = AddPanel<quorvel::CheatOptimizeAsset>("Events"));
    add("BtnNotifV2", "Notifications", CheatNotifV2Ins = AddPanel<quorvel::CheatNotifV2>("Notifications"));

    std::vector<Piece> rows;
    for (std::size_t first = 0; first < entries.size(); first += ButtonsInRow) {
        Group row{"Row", LayoutOptions{.axis = Axis::Horizontal, .spacing = Step}, {}, {}};
        // The min cuts the last row short: 21 entries fill seven rows, and a 22nd would stand
        // alone in an eighth.
        for (std::size_t at = first; at < std::min(entries.size(), first + ButtonsInRow); ++at) {
            // The button keeps its own copy of the reference, so its handler does not depend on
            // entries or on the loop's variables.
            const Ref<CheatPanel> panel = entries[at].panel;
            row.pieces.push_back(PanelButton(entries[at].button, entries[at].text, [this, panel] { Open(*panel); }));
        }
        rows.push_back(row);
    }
    // Added after the panels, so that it lies over a panel still open when the Debug button brings
    // the list back.
    SceneObject& list = Object().AddChild("CheatGO");
    list.Fill();
    SceneObject& inside =
        Dialog{.heading = "Debug", .onClose = [this] { CloseView(false); }, .closeButton = &BtnX}.BuildAround(list);
    for (const Piece& row : rows)
        row.Build(inside);
    Row(Note{.text = "Bundle time"}, kit::Toggle{.into = &ToggleCheatTimeBundle, .name = "ToggleCheatTimeBundle"},
        Note{.text = "Item ids"}, kit::Toggle{.into = &ToggerShowIdDecoration, .name = "ToggerShowIdDecoration"})
        .Build(inside);
    Row(Note{.text = "Debug"}, kit::Toggle{.into = &ToggleDebug, .name = "ToggleDebug"}).Build(inside);
    // From here on the handlers above may run: they use CheatGO only when called, which is why
    // they could be set up before it existed.
    CheatGO = list;
}

void CheatTool::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    // The list may still be hidden from a panel that was open when the view was last closed.
    CheatGO->SetActive(true);
}

void CheatTool::Open(CheatPanel& panel)
{
    CheatGO->SetActive(false);
    panel.Show();
}

void InstallCheats(SceneObject& root)
{
    // The view type has to be registered before F12 can ask for it.
    RegisterView<CheatTool>(UIType::CheatTool);
    root.AddChild<CheatKey>("CheatKey");

    SceneObject& layer = root.AddChild("FrameTime");
    // One above the AlwaysOnTop order, so the label stays visible over that layer too. With hit
    // testing off, it does not take clicks meant for what lies beneath.
    layer.Add<Canvas>(theme::Order::AlwaysOnTop + 1).HitTest = false;
    layer.Add<CanvasScaler>();
    TextStyle style = theme::OnScenery(theme::TextSize::Caption);
    SceneObject& label = layer.AddChild("FPSUpdater");
    label.Add<TextLabel>("", style);
    label.Place(Anchor::TopRight, {-200, -30}).SetSizeDelta({360, 48});
    label.Add<FPSUpdater>();
}

} // namespace quorvel
