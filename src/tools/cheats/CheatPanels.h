/*
 * Declares the debug tool's feature panels, along with two components for the word race's timings
 * and racers. A panel's Build returns its controls, which CheatPanel::Compose puts into the dialog
 * once. Panels whose contents can go stale also override OnShown, which CheatPanel::Show calls
 * each time, so their state is read again at a showing and not just at composing.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "tools/cheats/CheatPanel.h"
#include "tools/cheats/CheatTime.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class TextInput;
class TextLabel;
class Toggle;
// Used here only by reference, so the declaration is enough; a file that reads its fields needs
// the full type.
struct UserWordRaceData;

// The feature panels of the debug tool. Each shows a feature's state or changes it for testing, and nothing more:
// controls that the panels carry without an effect are drawn pale and do nothing.

class CheatSpendingProfile : public CheatPanel {
public:
    Ref<TextLabel> TxtContentSpending;
    // Runs at each showing through OnShown. It is public, so it can also be called while the panel
    // is open.
    void ShowSpendingProfile();

protected:
    // Compose builds the returned pieces in the order of the vector.
    std::vector<kit::Piece> Build() override;
    void OnShown() override { ShowSpendingProfile(); }
};

// Has no OnShown of its own, so showing it again does not by itself refresh its controls.
class CheatConsumptionItem : public CheatPanel {
protected:
    std::vector<kit::Piece> Build() override;
};

class CheatBrillianceScore : public CheatPanel {
protected:
    std::vector<kit::Piece> Build() override;
};

class CheatDailyQuest : public CheatBase {
public:
    /// 1 and 2: the two quest variants.
    int currentMissionType = 0;
    int currentMissionSet = 0;
    // The type does not tie its length to the three input fields below, so code that pairs the two
    // has to mind both sizes.
    std::vector<int> valueConfigMission;
    Ref<TextLabel> TxtSets;
    std::array<Ref<TextInput>, 3> NumberConfigMission;

    // Takes the numbering of currentMissionType, whose initial 0 is neither of the two variants.
    void ChooseVariant(int variant);
    void ChooseSet(int set);
    void ApplyCheatMission();
    /// The options of the set list.
    std::vector<std::string> SetOptions() const { return setOptions; }

protected:
    std::vector<kit::Piece> Build() override;
    void OnShown() override;

private:
    void ShowChoice();
    // SetOptions hands out a copy, so changing the returned list does not change this one.
    std::vector<std::string> setOptions;
};

class CheatMktClip : public CheatBase {
public:
    Ref<Toggle> ToggleIsHiddenCheat;
    Ref<Toggle> ToggleIsGreenBG;

protected:
    std::vector<kit::Piece> Build() override;
};

class CheatWEVersion2 : public CheatPanel {
public:
    // One handle for the whole class, so with two such panels it could name only one of them.
    static Ref<CheatWEVersion2> Instance;
    // Fixed at compile time: no toggle can change it while the game runs.
    static constexpr bool TargetMoleOnly = false;
    Ref<Toggle> ToggleEnable;
    Ref<Toggle> HintTargetMole;

protected:
    std::vector<kit::Piece> Build() override;
    void OnCreated() override;
    void OnStart() override;
};

class CheatTournament : public CheatPanel {
public:
    Ref<SceneObject> BtnApply;

protected:
    std::vector<kit::Piece> Build() override;
    void OnStart() override;
};

class CheatPiggyBank : public CheatPanel {
protected:
    std::vector<kit::Piece> Build() override;
};

/// One bot-timing widget: the delays that a bot may take at one stage of the race.
class CheatWordRaceDuration : public Component {
public:
    // There is no default constructor, so a widget cannot be made without its bot and stage.
    CheatWordRaceDuration(int bot, int stage) : _bot(bot), _stage(stage) {}

    int _bot;
    int _stage;
    Ref<TextInput> _min, _max, _diff;
    Ref<TextLabel> _valueText;
    bool isFilling = false;

    // Static, since it only describes a widget; the component itself comes into being when the
    // piece is built.
    static kit::Piece Template(int bot, int stage);
    void Show();
    void Refresh(bool isStoring);
};

/// One racer row of the word-race panel.
class WordRacePlayerCheat : public Component {
public:
    Ref<TextLabel> playerName, playerScoreText, playerID;
    bool isMe = false;
    bool isBot = false;
    int userIndex = 0;
    // Starts at -1, which is no valid index, so it has to be set before it picks a bot. userIndex
    // starts at 0, which cannot be told from a real first position.
    int botIndex = -1;
    int playerScore = 0;

    void Setup(const UserWordRaceData& racer, int index);
    // Fills a row from plain values; unlike the overload above, it gets no index from its caller.
    void Setup(const std::string& name, int score, const std::string& id);
};

class CheatWordRace : public CheatPanel {
public:
    Ref<TextInput> _maxScoreInputField;
    Ref<SceneObject> _playersPanel;
    Ref<SceneObject> _autoBotsPanel;
    Ref<SceneObject> _datePanel;
    Ref<TextLabel> InputCurrentDate;
    std::vector<Ref<WordRacePlayerCheat>> rows;
    std::vector<Ref<CheatWordRaceDuration>> durations;
    bool isPlayersPanelActive = true;

    // The same as Show, so the refresh in OnShown runs here too.
    void ShowCheatWordRace() { Show(); }
    void RefreshRows();

protected:
    std::vector<kit::Piece> Build() override;
    void OnShown() override;
};

class CheatGamePlay : public CheatBase {
protected:
    std::vector<kit::Piece> Build() override;
};

class CheatBackend : public CheatBase {
public:
    static constexpr std::string_view LoadConfigProductionKey = "CheatBackendLoadConfigProduction";
    Ref<Toggle> ToggleLoadConfigProduction;
    Ref<Toggle> ManualSaveProgress;

    void ActiveLoadConfigTest(bool) {}
    // Takes the new state as an argument, so a caller need not read it from the toggle.
    void HandleManualSaveProgres(bool isCheck);

protected:
    std::vector<kit::Piece> Build() override;
    void OnShown() override;
};

class CheatWeeklyEvent : public CheatPanel {
protected:
    std::vector<kit::Piece> Build() override;
};

class CheatDailyChallenge : public CheatPanel {
protected:
    std::vector<kit::Piece> Build() override;
};

class CheatBattlePass : public CheatPanel {
public:
    Ref<TextLabel> TxtKey, TxtLevel, TxtStatus;
    Ref<CheatTime> cheatTime;
    // The panel's shifted time. It needs cheatTime to be set; a widget without a record gives the
    // real clock, so the result is then unshifted.
    DateTime Now() const { return cheatTime->Now(); }

protected:
    std::vector<kit::Piece> Build() override;
    void OnShown() override;
};

class CheatDecorSale : public CheatPanel {
public:
    // The four keys share the panel's name as a prefix and differ in the rest, so the values do
    // not overwrite one another. Changing a key's text loses sight of whatever was stored under
    // the old one.
    static constexpr std::string_view ToggleKey = "CheatDecorSaleToggleCheatEventTime";
    static constexpr std::string_view TimeKey = "CheatDecorSaleCheatEventTime";
    static constexpr std::string_view EventKey = "CheatDecorSaleEvent";
    static constexpr std::string_view DurationKey = "CheatDecorSaleDuration";

    Ref<TextLabel> TxtStatus, ScheduleText;
    Ref<Toggle> CheatEventTimeToggle;
    Ref<SceneObject> CheatEventTimeObject;
    Ref<TextInput> CheatEventTimeInput, EventInput, DurationInput;

    void ApplyCheatTimeInput();
    void ApplyToday();

protected:
    std::vector<kit::Piece> Build() override;
    void OnShown() override;

private:
    void FillEditor();
    void RefreshSchedule();
    void Apply(DateTime date);
};

class CheatLeaderboardSegment : public CheatPanel {
public:
    Ref<TextLabel> TxtCountryCode, TxtRegion;

protected:
    std::vector<kit::Piece> Build() override;
    void OnShown() override;
};

class CheatTeam : public CheatPanel {
protected:
    std::vector<kit::Piece> Build() override;
};

class CheatLevelSet : public CheatPanel {
protected:
    std::vector<kit::Piece> Build() override;
};

class CheatTeamTournament : public CheatPanel {
protected:
    std::vector<kit::Piece> Build() override;
};

/// Local notifications: the state they keep, the system's permission, and a plan sent again at once.
class CheatNotifV2 : public CheatPanel {
public:
    Ref<TextLabel> DataText, StatusText2;

    void RefreshData();

protected:
    std::vector<kit::Piece> Build() override;
    void OnShown() override { RefreshData(); }
};

/// Forcing a live event's type: one toggle row for each feature and for each of its event types.
class CheatOptimizeAsset : public CheatPanel {
public:
    // Describes a toggle row as plain data, apart from any scene object. Rows returns these by
    // value, so changing a returned row does not alter the panel.
    struct Row {
        std::string label;
        bool on = false;
        Color color;
        Action onClick;
    };

    // For the feature "Gold" the key is "CheatForceEvent_Gold". The view is turned into a string
    // first because a string literal and a string_view cannot be joined with +.
    static std::string ForceKey(std::string_view feature) { return "CheatForceEvent_" + std::string(feature); }
    /// The rows of the event types that the live features know now.
    std::vector<Row> Rows();
    // Called at each showing, so the list can follow event types that became known since the last
    // one.
    void Rebuild();

protected:
    std::vector<kit::Piece> Build() override;
    void OnShown() override { Rebuild(); }

private:
    Ref<SceneObject> list;
    std::vector<std::string> _featureCreated;
};

} // namespace quorvel
