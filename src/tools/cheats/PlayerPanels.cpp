// The debug panels of the player's own state: quests, spending, leaderboard, backend and the inert ones.
#include "engagement/quests/MissionManager.h"
#include "engagement/quests/MissionTables.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Toggle.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "monetization/store/SpecialBundleMgr.h"
#include "progression/leaderboards/LeaderboardManager.h"
#include "tools/cheats/CheatPanels.h"
#include "tools/cheats/CheatTool.h"

#include <fmt/format.h>

namespace quorvel {

using namespace kit;

namespace {

// Through the Ref the panel can reach the toggle later, as CheatBackend::OnShown does to show a
// stored value. The last argument is the state that the toggle is built with.
Piece Switch(std::string label, Ref<quorvel::Toggle>* into, std::string name, std::function<void(bool)> onChange = {},
             bool on = false)
{
    return Row(FieldLabel(std::move(label)) | Width(420),
               kit::Toggle{.into = into, .name = std::move(name), .on = on, .onChange = std::move(onChange)});
}

// Rich-text markup for the label. ShowSpendingProfile wraps its whole text in a grey tag, and
// these inner tags stand out from it.
std::string Green(std::string_view text)
{
    return fmt::format("<color=#00FF00>{}</color>", text);
}

} // namespace

// Spending diagnostics.

std::vector<Piece> CheatSpendingProfile::Build()
{
    // Built empty: ShowSpendingProfile writes the whole report into this one text.
    return {Text{.into = &TxtContentSpending,
                 .style = theme::Aligned(theme::OnPaper(theme::TextSize::Caption), Align::Start)} |
            Width(960)};
}

void CheatSpendingProfile::ShowSpendingProfile()
{
    const Ref<SpecialBundleMgr> offers = SpecialBundleMgr::Instance();
    if (!offers) {
        TxtContentSpending->SetText("no offer manager");
        return;
    }
    // Comes before the report reads anything, so that the profile and the offer times below are
    // those after the check.
    offers->CheckSpendingProfile();
    Object().SetActive(true);
    // The clock is read once, so that every line that uses the current time speaks of the same
    // moment.
    const DateTime now = Time::Now();
    const auto date = [](DateTime time) { return time.ToString(); };
    std::string text = "LoopOfferInfo: ";
    // Each line in green while the part of the rotation that it speaks of is the one that runs.
    const auto line = [&text](std::string_view name, const auto& value, bool isRunning = false) {
        const std::string shown = fmt::format("\n{}{}", name, value);
        text += isRunning ? Green(shown) : shown;
    };
    const auto separator = [&text] { text += "\n + ------------"; };
    // Chooses which block is green. Until the first loop has been shown, the first-loop lines are;
    // afterwards the lines of the current and the next offer are. The less-offer lines follow
    // their own flag, so they can be green beside either block.
    const bool isFirstLoopShown = Preferences::GetInt(PlayerPrefKey::IsFirstTimeCheckLoopBundleV2) != 0;
    const bool isLessOffer = PlayerPrefKey::IsLessOffer();
    line(" + Now:", date(now));
    line(" + Started countdown time:", date(PlayerPrefKey::GetTimeStartCountDownLoopBundle(now)));
    separator();
    line(" + 1stLoop shown:", int(isFirstLoopShown), !isFirstLoopShown);
    line(" + 1stLoop countdown Started:", Preferences::GetInt(PlayerPrefKey::StartedCountDownLoopBundle),
         !isFirstLoopShown);
    line(" + 1stLoop waitime:", SpecialBundleMgr::WaitTimeFirstLoop() / 3600, !isFirstLoopShown);
    line(" + timeShouldShow 1stLoop:", date(offers->TimeShouldShow1stLoopBundle()), !isFirstLoopShown);
    separator();
    line(" + Duration Current Offer (TimeLimit):", PlayerPrefKey::GetTimeIntervalLoopBundleKeyV2(0), isFirstLoopShown);
    // Divided by 3600 to give hours from seconds: 7200 is shown as 2.
    line(" + Interval (hours):", offers->IntervalTime() / 3600, isFirstLoopShown);
    line(" + timeShouldShow Next Offer:", date(offers->TimeShouldShowContinousLoopBundle()), isFirstLoopShown);
    separator();
    line(" + OfferCounter:", PlayerPrefKey::GetOfferCounter());
    line(" + LessOffer:", isLessOffer ? "True" : "False", isLessOffer);
    line(" + LessOffer StartTime:", date(PlayerPrefKey::GetLessOfferStartTime(now)), isLessOffer);
    line(" + LessOffer ShouldEnd:", date(offers->TimeLessOfferModeShouldEnd()), isLessOffer);

    text += "\n- All IAP bought:";
    const auto recent = offers->GetSpendingBoughtInfo();
    // Fetched once before the loop, since the cost of each recent purchase is worked out from it.
    const std::vector<ShopItemData> catalogue = ServiceE().GetPackages();
    for (const BoughtInfo& bought : offers->GetAllBoughtInfo()) {
        // Recent purchases are matched by equality and not by position, so an older purchase that
        // equals a recent one is marked as well. Marked ones are green and carry their cost; the
        // others show only their saved form.
        const bool isRecent = std::ranges::find(recent, bought) != recent.end();
        text += "\n  + " + (isRecent ? Green(fmt::format("{} ({})", bought.ToSaveString(), bought.GetCost(catalogue)))
                                     : bought.ToSaveString());
    }
    // Printed just as the manager returns it, with no scaling.
    text += "\nusd: " + Green(std::to_string(offers->CalculateSpendingUsdInt100()));
    text += "\nspendingType: " + Green(offers->CurrentSpendingProfile().Name);
    text += "\n\n- all spendingTypes:\n";
    const auto tiers = LiveOpsMonetizationConfig::GetSpendingProfileDefault();
    // Lists each tier with its index, bounds and name, as in "0: 0 -> 5 => Name", so that the type
    // shown above can be placed among them.
    for (int index = 0; index < std::ssize(tiers); ++index)
        text += fmt::format("{}: {} -> {} => {}\n", index, tiers[index].From, tiers[index].To, tiers[index].Name);
    TxtContentSpending->SetText(fmt::format("<color=#BFBFBF>{}</color>", text));
}

// The panels with nothing to show.

std::vector<Piece> CheatConsumptionItem::Build()
{
    return {Body{.text = "Consumption"}};
}

std::vector<Piece> CheatBrillianceScore::Build()
{
    return {Body{.text = "Brilliance score"}, Note{.text = "AP"}, Note{.text = "GO"}};
}

std::vector<Piece> CheatPiggyBank::Build()
{
    return {InertButton("BtnResetPiggyBankData", "Reset data"),
            Row(InertField("InputCoinToAdd", "Coins"), InertButton("BtnAddCoin", "Add coins"))};
}

std::vector<Piece> CheatWeeklyEvent::Build()
{
    return {InertButton("BtnAddItem", "Add item"), InertButton("BtnFinishMilestone", "Finish milestone"),
            InertButton("BtnResetData", "Reset data")};
}

std::vector<Piece> CheatDailyChallenge::Build()
{
    return {Row(InertField("InputItemToAdd", "Items"), InertButton("BtnAddItem", "Add item")),
            InertButton("BtnUnlockNextImage", "Unlock next picture"), InertButton("BtnResetData", "Reset data"),
            Row(InertField("InputYear", "Year"), InertButton("BtnSetYear", "Set year"))};
}

std::vector<Piece> CheatGamePlay::Build()
{
    // An input that starts with the text "1" and not just with a placeholder. The modifier comes
    // last, because the TextInput has to be on the object before Get can find it.
    const auto counter = [](std::string name) {
        return TextField{.name = std::move(name), .placeholder = "1"} | Size({330, ControlHeight}) |
               Modifier{[](SceneObject& object) { object.Get<TextInput>()->SetText("1"); }};
    };
    return {Row(counter("InputLevel"), InertButton("BtnSetLevel", "Set level")),
            Row(counter("InputCoin"), InertButton("BtnAddCoin", "Add coins")),
            Row(counter("InputBee"), InertButton("BtnAddBee", "Add bees")),
            Row(InertButton("BtnDailyReward", "Daily reward"), InertButton("BtnCalendar", "Calendar"))};
}

std::vector<Piece> CheatTeam::Build()
{
    return {InertButton("BtnResetPlayerPrefs", "Reset preferences"),
            Row(InertField("deleteMsgIF", "Message deletion"), InertField("deleteGroupIF", "Group deletion"))};
}

std::vector<Piece> CheatLevelSet::Build()
{
    return {InertField("levelSetIdIF", "Level set")};
}

std::vector<Piece> CheatTeamTournament::Build()
{
    return {InertField("minGroupMemberIF", "Members at least"),
            Row(InertField("durationIF", "Duration"), InertButton("setDurationBtn", "Set duration")),
            InertButton("postTeamTournamentLeaderboardBtn", "Post leaderboard"),
            InertButton("resetTutorialBtn", "Reset tutorial"),
            Row(InertField("addedScoreIF", "Score"), InertButton("addScoreBtn", "Add score"))};
}

// Quests.

std::vector<Piece> CheatDailyQuest::Build()
{
    // The set buttons ask for the neighbour of whatever set is current at the click and do not
    // check it; ChooseSet refuses one that does not exist.
    return {
        Row(PanelButton("VariantA", "Variant A", [this] { ChooseVariant(1); }),
            PanelButton("VariantB", "Variant B", [this] { ChooseVariant(2); })),
        Row(PanelButton("PreviousSet", "Set -", [this] { ChooseSet(currentMissionSet - 1); }),
            Text{.into = &TxtSets} | Width(300),
            PanelButton("NextSet", "Set +", [this] { ChooseSet(currentMissionSet + 1); })),
        Row(TextField{.into = &NumberConfigMission[0], .name = "NumberConfigMission0"} | Size({200, ControlHeight}),
            TextField{.into = &NumberConfigMission[1], .name = "NumberConfigMission1"} | Size({200, ControlHeight}),
            TextField{.into = &NumberConfigMission[2], .name = "NumberConfigMission2"} | Size({200, ControlHeight})),
        PanelButton("BtnApplyCheatMission", "Apply", [this] { ApplyCheatMission(); })};
}

void CheatDailyQuest::OnShown()
{
    if (const Ref<MissionManager> quests = MissionManager::Instance(); quests && quests->IsMissionRunning()) {
        // The variant has to come first: ChooseVariant builds the list of sets and goes back to
        // set 0, so a set chosen before it would be lost, or checked against the other variant's
        // list.
        ChooseVariant(int(quests->CurrentMissionType()));
        ChooseSet(quests->IndexMissionSet());
    }
    // With no quests running, this shows the choice made earlier on the panel, or "-" when there
    // are no sets.
    ShowChoice();
}

void CheatDailyQuest::ChooseVariant(int variant)
{
    currentMissionType = variant;
    // The number of sets depends on the variant; a value that is neither of the two gets none, and
    // the panel then shows "-".
    const int sets = variant == int(MissionType::Var_A_Consecutive)   ? MissionConfig::TotalMissionSetVarA
                     : variant == int(MissionType::Var_B_Overlapping) ? MissionConfig::TotalMissionSetVarB
                                                                      : 0;
    setOptions.clear();
    for (int set = 0; set < sets; ++set)
        setOptions.push_back(fmt::format("Set {}", set));
    // The old set number may not exist in the new variant, and ShowChoice uses it as an index, so
    // it goes back to the first.
    currentMissionSet = 0;
    ShowChoice();
}

void CheatDailyQuest::ChooseSet(int set)
{
    // A set outside the list leaves the current one in place: with three sets, "Set +" at set 2
    // asks for 3 and stays at 2. With no sets every request is refused.
    if (set >= 0 && set < std::ssize(setOptions))
        currentMissionSet = set;
    ShowChoice();
}

void CheatDailyQuest::ShowChoice()
{
    // The index needs no check of its own, because ChooseVariant and ChooseSet keep it inside a
    // list that is not empty.
    TxtSets->SetText(setOptions.empty() ? "-" : setOptions[currentMissionSet]);
}

void CheatDailyQuest::ApplyCheatMission()
{
    // Emptied first, so that a second Apply does not add to the values of the one before.
    valueConfigMission.clear();
    // Each value is at least 1: an empty field, text that is no number and "0" all give 1, while
    // "7" stays 7.
    for (const Ref<TextInput>& field : NumberConfigMission)
        valueConfigMission.push_back(std::max(ReadInt(field->Text()).value_or(0), 1));
    // The quest manager's debug entry takes these and does nothing with them.
    Log::Info(fmt::format("[Cheat] quests: variant {}, set {}, values {}", currentMissionType, currentMissionSet,
                          fmt::join(valueConfigMission, ",")));
}

// Marketing clips.

std::vector<Piece> CheatMktClip::Build()
{
    return {Switch("Hide the debug button", &ToggleIsHiddenCheat, "ToggleIsHiddenCheat",
                   [](bool hidden) {
                       // Looked up when the toggle changes, not when the panel is built, and the
                       // button is checked too, since either may be absent.
                       const Ref<CheatTool> tool = CheatTool::Instance();
                       if (!tool || !tool->BtnShowCheat)
                           return;
                       // The button is its picture and its label: both go, so that a clip shows neither.
                       SceneObject& button = tool->BtnShowCheat->Object();
                       // A group already on the button is used again, so that flipping the toggle
                       // repeatedly does not add a second one. The button fades to 0 when hidden
                       // and returns to 0.6, not to full opacity.
                       const Ref<CanvasGroup> group = button.Get<CanvasGroup>();
                       Tweens::Fade(group ? *group : button.Add<CanvasGroup>(), hidden ? 0.f : 0.6f, 1);
                   }),
            // Off, a plain green stands in for the background, to be keyed out of a clip.
            Switch(
                "Background", &ToggleIsGreenBG, "ToggleIsGreenBG",
                [](bool on) { GameE().OnChangedBackgroundGreen(!on); }, true)};
}

// Backend options.

std::vector<Piece> CheatBackend::Build()
{
    return {Switch("Production configuration", &ToggleLoadConfigProduction, "ToggleLoadConfigProduction",
                   [this](bool on) { ActiveLoadConfigTest(on); }),
            Switch("Save progress by hand", &ManualSaveProgress, "ManualSaveProgress",
                   [this](bool on) { HandleManualSaveProgres(on); }),
            Row(InertButton("BtnUploadData", "Upload"), InertButton("BtnSyncData", "Sync")),
            InertButton("BtnResetData", "Reset data")};
}

void CheatBackend::OnShown()
{
    // Shows the stored choice; any value above 0 counts as on.
    ToggleLoadConfigProduction->SetOn(Preferences::GetInt(LoadConfigProductionKey) > 0);
}

void CheatBackend::HandleManualSaveProgres(bool isCheck)
{
    // Kept as 1 or 0 under its own key each time the toggle changes.
    Preferences::SetInt("ManualSaveProgressKey", isCheck ? 1 : 0);
}

// Leaderboard regions.

std::vector<Piece> CheatLeaderboardSegment::Build()
{
    return {Row(FieldLabel("Country"), Body{.into = &TxtCountryCode}),
            Row(FieldLabel("Region"), Body{.into = &TxtRegion})};
}

void CheatLeaderboardSegment::OnShown()
{
    // Both texts are read when the panel is shown, so a later change of region appears at the next
    // showing. Without a manager each shows "-".
    const Ref<LeaderboardManager> leaderboards = LeaderboardManager::Instance();
    TxtCountryCode->SetText(leaderboards ? leaderboards->CountryCode() : "-");
    TxtRegion->SetText(leaderboards ? leaderboards->Region() : "-");
}

} // namespace quorvel
