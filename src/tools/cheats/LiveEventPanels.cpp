// The debug panels of the live events: the pass's clock, the decoration sale, the word race, forced event types.
#include "engine/canvas/Layout.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Image.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/text/TextLabel.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Toggle.h"
#include "events/race/WordRaceConfig.h"
#include "events/race/WordRaceManager.h"
#include "events/tournament/TournamentManager.h"
#include "events/weekly/WEManager.h"
#include "monetization/store/LiveOpsMonetizationManager.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/pass/BaseBattlePass.h"
#include "progression/pass/BattlePassSettings.h"
#include "teams/tournament/TeamTournamentManager.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "tools/cheats/CheatPanels.h"
#include "tools/cheats/ForcedEvents.h"
#include "tools/ports/DecorSaleCheatPort.h"

#include <fmt/format.h>

namespace quorvel {

using namespace kit;

namespace {

// The caller's Ref is filled when the piece is built, so code that uses the input has to run after
// that.
Piece Field(Ref<TextInput>* into, std::string name, std::string placeholder, float width = 330)
{
    return TextField{.into = into, .name = std::move(name), .placeholder = std::move(placeholder)} |
           Size({width, ControlHeight});
}

// Appends to the list, so that several timelines can be gathered one after another, and copies id,
// start time and duration into plain values that ForcedEvents can work on without the managers.
void AddTypes(std::vector<ForcedEventType>& types, const CustomUtils::TimelineConfigV2::ITimelineConfig& timeline)
{
    for (const auto* type : timeline.GetIEventTypes())
        types.push_back({type->EventTypeId(), type->GetStartTime(), type->GetDuration()});
}

} // namespace

// The weekly event, second version.

Ref<CheatWEVersion2> CheatWEVersion2::Instance;

std::vector<Piece> CheatWEVersion2::Build()
{
    return {Row(FieldLabel("Enabled") | Width(420), kit::Toggle{.into = &ToggleEnable, .name = "ToggleEnable"}),
            Row(FieldLabel("Hint the target mole") | Width(420),
                kit::Toggle{.into = &HintTargetMole, .name = "HintTargetMole"}),
            Row(InertButton("BtnApply", "Apply"), InertButton("BtnAddToken", "Add token")),
            InertButton("BtnReset", "Reset")};
}

void CheatWEVersion2::OnCreated()
{
    // The panel created last is the one that Instance gives.
    Instance = *this;
}

void CheatWEVersion2::OnStart()
{
    // The starting states are set here and not in Build, where the toggles do not exist yet.
    ToggleEnable->SetOn(true);
    HintTargetMole->SetOn(false);
}

// The tournament.

std::vector<Piece> CheatTournament::Build()
{
    return {InertButton("BtnApply", "Apply") | Into(&BtnApply),
            Row(InertButton("BtnAddScore", "Add score"), InertButton("BtnResetTournament", "Reset tournament")),
            Row(InertButton("BtnResetPlayerPrefs", "Reset preferences"), InertButton("BtnBotAccount", "Bot account")),
            Row(InertButton("BtnUserAccount", "User account"), InertButton("BtnPostHighestLevel", "Post level"))};
}

void CheatTournament::OnStart()
{
    // The button is built with the others and then hidden, so the panel starts without it.
    BtnApply->SetActive(false);
}

// The battle pass.

std::vector<Piece> CheatBattlePass::Build()
{
    return {Row(FieldLabel("Keys"), Body{.into = &TxtKey}, FieldLabel("Level"), Body{.into = &TxtLevel}),
            Body{.into = &TxtStatus},
            Custom{"Clock",
                   [this](SceneObject& object) {
                       // The clock's component sits on this piece's own object, and the key ties
                       // it to the battle pass's stored time.
                       cheatTime = CheatTime::Make(object);
                       cheatTime->SetPrefKey(BattlePassSettings::CheatTimePrefKey);
                       object.Add<LinearLayout>(LayoutOptions{});
                   }},
            Row(InertField("InputKeyToAdd", "Keys"), InertButton("BtnAddKey", "Add keys")),
            Row(InertField("InputLevelToAdd", "Levels"), InertButton("BtnAddLevel", "Add levels")),
            Row(InertButton("BtnResetData", "Reset data"), InertButton("BtnResetRewards", "Reset rewards"))};
}

void CheatBattlePass::OnShown()
{
    const Ref<CustomUtils::BattlePass::BaseBattlePass> pass = CustomUtils::BattlePass::BaseBattlePass::Instance();
    // Without a pass, or before its data is ready, only the status changes: the key and level
    // texts keep what they showed before.
    if (!pass || !pass->IsDataReady()) {
        TxtStatus->SetText("no data");
        return;
    }
    // Shows the keys held against those that the next level takes, such as 3/10.
    TxtKey->SetText(fmt::format("{}/{}", pass->PlayingData().Key, pass->GetKeyRequireNextLevel()));
    TxtLevel->SetText(std::to_string(pass->PlayingData().Level));
    TxtStatus->SetText("refreshed data");
}

// The decoration sale.

std::vector<Piece> CheatDecorSale::Build()
{
    return {Body{.into = &TxtStatus},
            Row(FieldLabel("Own event time") | Width(420), kit::Toggle{.into = &CheatEventTimeToggle,
                                                                       .name = "CheatEventTimeToggle",
                                                                       .onChange =
                                                                           [this](bool on) {
                                                                               // Stored as 1 or 0, which OnShown reads back as
                                                                               // "above zero is on".
                                                                               Preferences::SetInt(ToggleKey,
                                                                                                   on ? 1 : 0);
                                                                               // Besides showing or hiding the day row, this puts
                                                                               // the stored texts back into the fields, so input
                                                                               // that was not applied is lost when the toggle
                                                                               // changes.
                                                                               FillEditor();
                                                                           }}),
            Row(FieldLabel("Day"), Field(&CheatEventTimeInput, "CheatEventTimeInput", "yyyy/MM/dd", 420)) |
                Into(&CheatEventTimeObject),
            Row(Field(&EventInput, "EventInput", "Event", 420), Field(&DurationInput, "DurationInput", "Hours", 240)),
            Row(PanelButton("ApplyCheatTimeInput", "Apply", [this] { ApplyCheatTimeInput(); }),
                PanelButton("ApplyToday", "Apply today", [this] { ApplyToday(); })),
            // The schedule of every feature runs long: it scrolls, below the editor.
            Scroll{.height = 600,
                   .pieces = {Text{.into = &ScheduleText,
                                   .style = theme::Aligned(theme::OnPaper(theme::TextSize::Caption), Align::Start)} |
                              Width(960)}}};
}

void CheatDecorSale::OnShown()
{
    TxtStatus->SetText("");
    CheatEventTimeToggle->SetOn(Preferences::GetInt(ToggleKey) > 0);
    // Has to come before RefreshSchedule, which reads the day from the filled field and completes
    // only the fields that are still empty.
    FillEditor();
    RefreshSchedule();
}

void CheatDecorSale::FillEditor()
{
    // Hiding the row does not take its field out of use: ApplyCheatTimeInput and RefreshSchedule
    // read the day from it whether it is visible or not.
    CheatEventTimeObject->SetActive(CheatEventTimeToggle->IsOn());
    const std::string stored = Preferences::GetString(TimeKey);
    CheatEventTimeInput->SetText(stored.empty() ? Time::Now().ToString("yyyy/MM/dd") : stored);
    EventInput->SetText(Preferences::GetString(EventKey));
    // HasKey tells a duration that was never stored, shown as an empty field, from a stored 0,
    // shown as "0". RefreshSchedule fills the empty one from the event in force, but leaves the
    // "0".
    DurationInput->SetText(Preferences::HasKey(DurationKey) ? std::to_string(Preferences::GetInt(DurationKey)) : "");
}

void CheatDecorSale::RefreshSchedule()
{
    DecorSaleCheatPort& sale = DecorSaleCheat();
    ScheduleText->SetText("Schedules:\n" + sale.ScheduleText());
    // A day that does not parse counts as now, so the lookup below still has a date to work with.
    const DateTime date = DateTime::Parse(CheatEventTimeInput->Text()).value_or(Time::Now());
    // With no event in force on that day the fields stay as they are, and only the schedule text
    // is new.
    const auto inForce = sale.EventInForce(date);
    if (!inForce)
        return;
    // Only an empty field is filled, so a stored or typed event wins over the one in force. The
    // two fields are handled separately, so a typed event may stand beside the duration of the
    // event in force. What is filled in here is not stored until the next Apply.
    if (EventInput->Text().empty())
        EventInput->SetText(inForce->eventId);
    if (DurationInput->Text().empty())
        DurationInput->SetText(std::to_string(inForce->duration));
}

void CheatDecorSale::ApplyCheatTimeInput()
{
    // The time of day is cut off, so a sale starts at midnight. Text that does not parse means
    // today, the same as ApplyToday.
    Apply(DateTime::Parse(CheatEventTimeInput->Text()).value_or(Time::Now()).Date());
}

void CheatDecorSale::ApplyToday()
{
    // Ignores the day field; the FillEditor at the end of Apply then shows today in it.
    Apply(Time::Now().Date());
}

void CheatDecorSale::Apply(DateTime date)
{
    // The day and the event are stored before the duration is checked. A duration that is not a
    // number therefore ends the method with these two stored, while the stored duration and the
    // sale's schedule stay as they were.
    Preferences::SetString(TimeKey, date.ToString("yyyy/MM/dd"));
    Preferences::SetString(EventKey, EventInput->Text());
    const auto duration = ReadInt(DurationInput->Text());
    if (!duration) {
        TxtStatus->SetText("The duration is not a number.");
        return;
    }
    Preferences::SetInt(DurationKey, *duration);
    // An empty event or a duration of 0 leaves the schedule as it is; the values are stored all
    // the same, and the current sale is still picked again below.
    if (!EventInput->Text().empty() && *duration != 0)
        DecorSaleCheat().ReplaceSchedule(EventInput->Text(), date, *duration);
    // Comes after the replacement, so that the sale is picked from the new schedule.
    DecorSaleCheat().PickCurrentSale();
    // The fields are loaded back from the preferences first, and RefreshSchedule then completes
    // the empty ones, in the same order as in OnShown.
    FillEditor();
    RefreshSchedule();
}

// The word race.

kit::Piece CheatWordRaceDuration::Template(int bot, int stage)
{
    // The bot and the stage are captured by value, because the function runs when the piece is
    // built, after Template has returned.
    return Custom{fmt::format("Bot{}Stage{}", bot, stage), [bot, stage](SceneObject& object) {
                      CheatWordRaceDuration& widget = object.Add<CheatWordRaceDuration>(bot, stage);
                      // The prefix keeps the input names apart among the widgets: bot 1 at stage 0
                      // has "Bot1Stage0Min", "Bot1Stage0Max" and "Bot1Stage0Diff".
                      const std::string prefix = fmt::format("Bot{}Stage{}", bot, stage);
                      Column(Row(FieldLabel(fmt::format("Bot {}, stage {}", bot, stage)),
                                 Field(&widget._min, prefix + "Min", "min", 180),
                                 Field(&widget._max, prefix + "Max", "max", 180),
                                 Field(&widget._diff, prefix + "Diff", "step", 180)) |
                                 Spacing(Step),
                             Note{.into = &widget._valueText})
                          .Build(object);
                      object.Add<LinearLayout>(LayoutOptions{});
                      // The handlers can be added only after Build above has filled the three
                      // Refs. A change in one field refreshes from all three, since the delays
                      // depend on them together.
                      for (Ref<TextInput>* field : {&widget._min, &widget._max, &widget._diff})
                          (*field)->OnValueChanged.Add(widget, [&widget](const std::string&) {
                              // While Show is filling the fields, their changes must not be
                              // stored.
                              if (!widget.isFilling)
                                  widget.Refresh(true);
                          });
                  }};
}

void CheatWordRaceDuration::Show()
{
    // Without the flag, setting the first field would call Refresh(true) while the other two still
    // hold old text. That would store the old maximum and step over the very values that the next
    // lines are about to read.
    isFilling = true;
    _min->SetText(std::to_string(WordRaceConfig::GetBotDurationCheat(_bot, _stage, true)));
    _max->SetText(std::to_string(WordRaceConfig::GetBotDurationCheat(_bot, _stage, false)));
    _diff->SetText(std::to_string(WordRaceConfig::GetBotDiffCheat(_bot, _stage)));
    isFilling = false;
    // Brings the list of delays up to date once, after all three fields are set, and stores
    // nothing.
    Refresh(false);
}

void CheatWordRaceDuration::Refresh(bool isStoring)
{
    // While any of the three is not a number, such as a field that was just emptied for typing,
    // the shown delays and the stored values both stay as they were.
    const auto min = ReadInt(_min->Text()), max = ReadInt(_max->Text()), diff = ReadInt(_diff->Text());
    if (!min || !max || !diff) {
        Log::Info("[Cheat] parse failed");
        return;
    }
    const std::vector<int> delays = WordRaceConfig::GenerateBotDurations(*min, *max, *diff);
    std::vector<std::string> shown;
    // Seconds are shown as minutes and two-digit seconds: 95 gives "1:35" and 125 gives "2:05".
    for (const int delay : delays)
        shown.push_back(fmt::format("{}:{:02}", delay / 60, delay % 60));
    _valueText->SetText(fmt::format("({})", fmt::join(shown, ",")));
    // Settings that yield no delays are shown as "()" but not stored, so the last ones that gave a
    // result remain in force.
    if (!isStoring || delays.empty())
        return;
    // The flag picks the bound, true for the minimum and false for the maximum, as in Show.
    WordRaceConfig::SetBotDurationCheat(_bot, _stage, true, *min);
    WordRaceConfig::SetBotDurationCheat(_bot, _stage, false, *max);
    WordRaceConfig::SetBotDiffCheat(_bot, _stage, *diff);
}

void WordRacePlayerCheat::Setup(const UserWordRaceData& racer, int index)
{
    // The position in the race data carries meaning here: the player stands at index 0, and a
    // racer without an id is taken for a bot.
    userIndex = index;
    isMe = index == 0;
    isBot = racer.Id.empty();
    // Counts bots from the fourth racer on, so index 3 gives 0 and index 4 gives 1. A racer with
    // an id gets -1.
    botIndex = isBot ? index - 3 : -1;
    Setup(racer.Name, racer.Brilliance, isBot ? "Bot" : racer.Id);
}

void WordRacePlayerCheat::Setup(const std::string& name, int score, const std::string& id)
{
    playerScore = score;
    playerName->SetText(name);
    playerScoreText->SetText(std::to_string(score));
    playerID->SetText(id);
}

std::vector<Piece> CheatWordRace::Build()
{
    std::vector<Piece> racers;
    // The row widgets are made once, before the racers are known, and RefreshRows later hides
    // those without a racer. A race with more than five racers shows its first five.
    for (int row = 0; row < 5; ++row) {
        racers.push_back(Custom{fmt::format("Racer{}", row), [this](SceneObject& object) {
                                    WordRacePlayerCheat& racer = object.Add<WordRacePlayerCheat>();
                                    Row(Note{.into = &racer.playerName} | Width(360),
                                        Note{.into = &racer.playerScoreText} | Width(120),
                                        Note{.into = &racer.playerID} | Width(360))
                                        .Build(object);
                                    object.Add<LinearLayout>(LayoutOptions{});
                                    // Added in the order of building, so that rows[i] is the i-th
                                    // row on screen, which RefreshRows relies on.
                                    rows.push_back(racer);
                                }});
    }
    std::vector<Piece> bots;
    // Bots count from 1 and stages from 0; the pair is what WordRaceConfig is asked with. Two bots
    // with three stages give six widgets.
    for (int bot = 1; bot <= 2; ++bot)
        for (int stage = 0; stage <= 2; ++stage)
            bots.push_back(CheatWordRaceDuration::Template(bot, stage) | Modifier{[this](SceneObject& object) {
                               // Runs after the template has put its component on the object,
                               // since Get has to find it there.
                               durations.push_back(object.Get<CheatWordRaceDuration>());
                           }});
    Group players{"Players", LayoutOptions{.spacing = Step, .across = Align::Stretch}, {}, racers};
    Group autoBots{"AutoBots", LayoutOptions{.spacing = Step, .across = Align::Stretch}, {}, bots};
    return {Row(FieldLabel("Highest score"),
                Field(&_maxScoreInputField, "MaxScoreInputField", "12", 240) | Modifier{[this](SceneObject&) {
                    // Added with this panel as the owner, so that OnShown can take it off again.
                    // Text that is not a number leaves the stored score alone.
                    _maxScoreInputField->OnValueChanged.Add(*this, [](const std::string& text) {
                        if (const auto score = ReadInt(text))
                            Preferences::SetInt(WordRaceConfig::MaxScoreCheatKey, *score);
                    });
                }}),
            Row(FieldLabel("Race from"), Body{.into = &InputCurrentDate}) | Into(&_datePanel),
            Row(PanelButton("SwitchPanelButton", "Racers / bots",
                            [this] {
                                // The racers' panel decides and the bots' panel takes the opposite
                                // state. That holds from the start, because Build hides the bots'
                                // panel.
                                const bool players = !_playersPanel->IsActiveSelf();
                                _playersPanel->SetActive(players);
                                _autoBotsPanel->SetActive(!players);
                            }),
                InertButton("ResetPlayerPrefsButton", "Reset preferences")),
            Row(InertButton("ApplyButton", "Apply"), InertButton("ResetButton", "Reset")),
            Piece(players) | Into(&_playersPanel),
            // Six bot timings are taller than a small screen.
            Piece(Scroll{.height = 1000, .pieces = {autoBots}}) | Into(&_autoBotsPanel) | Hidden()};
}

void CheatWordRace::OnShown()
{
    // The field shows the stored value without storing it again.
    const int maxScore = Preferences::GetInt(WordRaceConfig::MaxScoreCheatKey, 12);
    // Takes off the handler from Build or from the last showing. The one added below replaces it,
    // so a change to what the field stores has to be made both here and in Build.
    _maxScoreInputField->OnValueChanged.Remove(*this);
    _maxScoreInputField->SetText(std::to_string(maxScore));
    _maxScoreInputField->OnValueChanged.Add(*this, [](const std::string& text) {
        if (const auto score = ReadInt(text))
            Preferences::SetInt(WordRaceConfig::MaxScoreCheatKey, *score);
    });
    isPlayersPanelActive = _playersPanel->IsActiveSelf();
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    // The manager can exist without race data, so both are checked before the start date is read.
    const bool hasRace = race && race->WordRaceDataIns;
    _datePanel->SetActive(hasRace);
    if (hasRace)
        InputCurrentDate->SetText(race->WordRaceDataIns->EventStartDate);
    RefreshRows();
    // Each widget loads its stored timings anew, so edits that were not stored, such as text that
    // is no number, disappear when the panel is shown again.
    for (const Ref<CheatWordRaceDuration>& widget : durations)
        widget->Show();
}

void CheatWordRace::RefreshRows()
{
    const Ref<WordRaceManager> race = WordRaceManager::Instance();
    // Works on a copy of the racers; without a race the list is empty and every row is hidden.
    const std::vector<UserWordRaceData> racers =
        race && race->WordRaceDataIns ? race->WordRaceDataIns->UserWordRaceDataArray : std::vector<UserWordRaceData>{};
    // Runs over the widgets and not over the racers, so leftover rows are switched off: with three
    // racers, rows 0 to 2 are filled and 3 and 4 are hidden.
    for (int row = 0; row < std::ssize(rows); ++row) {
        rows[row]->Object().SetActive(row < std::ssize(racers));
        if (row < std::ssize(racers))
            rows[row]->Setup(racers[row], row);
    }
}

// Forced event types.

std::vector<Piece> CheatOptimizeAsset::Build()
{
    // Seven timelines give more rows than a screen holds: they scroll.
    return {Scroll{.height = 1400, .pieces = {Custom{"Rows", [this](SceneObject& object) {
                                                         // Only the empty column is made here. Rebuild fills
                                                         // it through this Ref, so it must not run before the
                                                         // piece is built.
                                                         list = object;
                                                         object.Add<LinearLayout>(
                                                             LayoutOptions{.spacing = Step, .across = Align::Stretch});
                                                     }}}}};
}

std::vector<CheatOptimizeAsset::Row> CheatOptimizeAsset::Rows()
{
    // Gathers the types of each live feature whose manager exists; a missing manager just leaves
    // its feature out of the list. The order of these blocks is the order on screen, since
    // ForcedEvents::Rows keeps it.
    std::vector<ForcedEventType> types;
    if (const auto weekly = WEManager::Instance())
        AddTypes(types, weekly->TimelineConfig);
    if (const auto pass = CustomUtils::BattlePass::BaseBattlePass::Instance())
        AddTypes(types, pass->TimelineConfig);
    if (const auto offers = LiveOpsMonetizationManager::Instance())
        AddTypes(types, offers->TimelineConfig);
    if (const auto decoration = DecorationManager::Instance())
        AddTypes(types, decoration->TimelineConfig);
    if (const auto race = WordRaceManager::Instance())
        AddTypes(types, race->TimelineConfig);
    if (const auto tournament = TournamentManager::Instance())
        AddTypes(types, tournament->TimelineConfig);
    if (const auto teamTournament = TeamTournamentManager::Instance())
        AddTypes(types, teamTournament->TimelineConfig);
    std::vector<Row> rows;
    // The row is captured by value, because the vector that it comes from is gone once the loop
    // ends, long before a click. A click can change more than its own row: forcing one type
    // switches off the feature's header or the type forced before, so the whole list is made
    // again.
    for (ForcedEventRow& row : ForcedEvents::Rows(types))
        rows.push_back({row.label, row.isOn, row.color, [row, this] {
                            ForcedEvents::Click(row);
                            Rebuild();
                        }});
    return rows;
}

// Replaces all rows with new ones that show the preferences as they are now. The old rows go
// first, so that the two sets do not stand in the column together.
void CheatOptimizeAsset::Rebuild()
{
    for (const auto& child : list->Children())
        child->DestroyNow();
    _featureCreated.clear();
    for (const Row& row : Rows()) {
        // The text alone tells the state, green for on and grey for off; the box behind it keeps
        // the feature's colour in both.
        TextStyle style =
            theme::OnPaper(theme::TextSize::Caption, row.on ? Color{0, 1, 0, 1} : Color{0.75f, 0.75f, 0.75f, 1});
        // The name is the label's first line, so a type's button is called the same whether it is
        // forced or not. A forced type has its start and end on two more lines, and the line break
        // in its label gives it twice the height.
        Pressable{.name = row.label.substr(0, row.label.find('\n')),
                  .look = Stack(Surface{.shape = theme::RoundedBox(18), .color = row.color},
                                Text{.text = row.label, .style = style}) |
                          Size({900, row.label.find('\n') == std::string::npos ? ControlHeight : 2 * ControlHeight}),
                  .onClick = row.onClick,
                  .repeats = true}
            .Build(*list);
    }
}

} // namespace quorvel
