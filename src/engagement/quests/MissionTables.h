/*
 * Models the daily quests as objects that hold a kind, a target and a progress value, with
 * subclasses for kinds that need more data. A MissionSet owns the day's quests and passes game
 * events to them; it can be moved but not copied, as it holds unique pointers. MissionSetConfig
 * supplies a fresh set, which its user completes with hooks, the current index and any stored
 * progress before events arrive. The enum numbers matter beyond this code's logic, since they
 * index the texts and can be saved.
 */
#pragma once

#include "game/ports/QuestPort.h"
#include "ui/ports/QuestUiPort.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

// MissionUtils saves these as the numbers 0 to 3, so a new order would change what stored lists
// mean. Collected stops further steps.
enum class MissionStatus { Todo, Inprocess, Done, Collected };

// Each value after None picks its text by position, so add new kinds at the end, together with an
// entry in QuestTypesDes.
enum class QuestType {
    None,
    Answers,
    Answers_row,
    Answers_col,
    Answers_contains_n_letters,
    Answers_more_letters,
    Answers_less_letters,
    BonusWords,
    BonusWord_more_letters,
    Words_more_letters,
    Words_less_letters,
    Word_contains_letters,
    Words_contains_all,
    // Steps once for each different level, not for each booster.
    Booster_level,
    Complete_level,
    Word_Daily_Puzzle,
    // Means exactly one vowel in the word, repeats included.
    Word_contains_vowels,
    Word_contains_n_letters,
    Words,
    BonusWord_less_letters,
    Collect_n_butterflies,
    Complete_level_no_mistake,
    BonusWord_contain_n_letters,
};

namespace MissionConfig {

// These four counts equal the dimensions of the built-in tables, but the compiler doesn't tie them
// together; change both at once.
inline constexpr int TotalMissionPerDayVarA = 7;
inline constexpr int TotalMissionPerDayVarB = 5;
inline constexpr int TotalMissionSetVarA = 6;
inline constexpr int TotalMissionSetVarB = 15;
// One amount for each quest position: seven that add up to 170 here, five that add up to 180 for
// variant B.
inline constexpr std::array RewardsMissionVarA{15, 15, 20, 20, 25, 25, 50};
inline constexpr std::array RewardsMissionVarB{25, 30, 35, 40, 50};
/// By kind, from Answers on.
extern const std::array<std::string_view, 22> QuestTypesDes;

inline constexpr auto QuestUnlockedTitleTut = "Daily Quest Unlocked";
inline constexpr auto QuestUnlockedDesTut = "Tap here to see all quests.";
inline constexpr auto QuestCompletedTitleTut = "First Quest Completed";
inline constexpr auto QuestCompletedDesTut = "Tap here to get reward";

inline constexpr auto RemoteMissionVar = "RemoteMissionVar";
inline constexpr auto CurrentMissionKey = "CurrentMissionKey";
inline constexpr auto DateTimeStartMissionKey = "DateTimeStartMissionKey";
inline constexpr auto CurrentMissionSetIndexKey = "CurrentMissionSetIndexKey";
inline constexpr auto CurrentMissionIndexKey = "CurrentMissionIndexKey";
// The text differs from the constant's name. Stored progress is found by the text, so changing it
// would lose that progress.
inline constexpr auto CurrentMissionValueVarAKey = "CurrentMissionValueKey";
inline constexpr auto MissionValueVarBKey = "MissionValueVarBKey";
inline constexpr auto MissionValueCollectedVarBKey = "MissionValueCollectedVarBKey";
inline constexpr auto MissionUseBoosterLevelKey = "MissionUseBoosterLevelKey";
inline constexpr auto DateEndQuestNoClaimKey = "DateEndQuestNoClaimKey";
inline constexpr auto MissionTrackingResetKey = "MissionTrackingResetKey";
inline constexpr auto FirstTimeOpenUIMissionVarAKey = "FirstTimeOpenUIMissionVarAKey";
inline constexpr auto DailyQuestActionPhaseKey = "daily_quest_actionphase_key";
inline constexpr auto DailyQuestCompleteKey = "daily_quest_complete_key";
inline constexpr auto DailyQuestReceiveRewardKey = "daily_quest_receive_reward_key";
// The tutorials take a value above 0 here as already taught and don't show again.
inline constexpr auto FirstTimeTutorialButtonMissionVarBKey = "FirstTimeTutorialButtonMissionVarBKey";
inline constexpr auto FirstTimeTutorialClaimMissionVarBKey = "FirstTimeTutorialClaimMissionVarBKey";
inline constexpr auto DailyQuestVarBCompleteKey = "daily_quest_varB_complete_key";

} // namespace MissionConfig

/// A list of integers in one text preference, each followed by ";".
template <class T>
struct MissionUtils {
    /// An empty list writes nothing, and the key keeps its text.
    static void SaveListToPlayerPrefs(std::string_view key, const std::vector<T>& listData);
    // Returns plain integers whatever T is, so a status list has to be cast back by the caller.
    static std::vector<int> LoadPlayerPrefsToList(std::string_view key);
};

/// What a quest tells the rest of the feature when its value changes.
struct MissionHooks {
    // Takes the place of onStep on the step that reaches the target, so one step never calls both.
    std::function<void()> onDone;
    std::function<void()> onStep;
};

/// One quest of the day.
class MissionItem {
public:
    MissionItem(QuestType type, int maxValue);
    // Sets delete the subclasses through MissionItem pointers, which needs a virtual destructor.
    virtual ~MissionItem() = default;

    QuestType Type = QuestType::None;
    // The raw pattern, placeholders included; Text() gives what can be shown.
    std::string Description;
    MissionStatus Status = MissionStatus::Todo;
    int MaxValue = 0;

    int CurrentValue() const { return currentValue; }
    /// Every step goes through here: at the target the quest is Done, and says so each time.
    void SetCurrentValue(int value, const MissionHooks& hooks = {});
    /// Restores a stored value, with no event.
    void LoadCurrentValue(int value);

    /// Whether a found word is one step of this quest.
    virtual bool Counts(std::string_view word, WordType type) const;
    /// The description with its figures.
    virtual std::string Text() const;

private:
    // Private so that changes pass through the two setters, which keep it at or below MaxValue.
    int currentValue = 0;
};

class MissionConditionLetter : public MissionItem {
public:
    MissionConditionLetter(QuestType type, int maxValue, int conditionLetters);
    // A strict bound for the "more" and "less" kinds, the exact length for the others.
    int ConditionLetters = 0;
    bool Counts(std::string_view word, WordType type) const override;
    std::string Text() const override;
};

class MissionContainsLetter : public MissionItem {
public:
    MissionContainsLetter(QuestType type, int maxValue, std::array<char, 3> letters);
    std::array<char, 3> LetterCointains{};
    bool Counts(std::string_view word, WordType type) const override;
    std::string Text() const override;
};

class MissionLevelUseBooster : public MissionItem {
public:
    MissionLevelUseBooster(QuestType type, int maxValue);
    // A working copy of the stored list, reloaded before a booster step is judged.
    std::vector<int> LevelUsedBooster;
    void LoadListLevelBooster();
    void SaveListLevelBooster() const;
};

bool IsCointainsChar(std::string_view words, const std::array<char, 3>& letters);
bool IsContain1Vowels(std::string_view word);

/// The day's quests.
class MissionSet {
public:
    // In table order, which IndexCurrentQuest refers to.
    std::vector<std::unique_ptr<MissionItem>> MissionItems;
    int IndexCurrentQuest = 0;
    // Called while the set may still be looping over MissionItems, so a hook must not add, remove
    // or replace quests there.
    MissionHooks Hooks;

    void FoundWords(std::string_view words, WordType type, MissionType missionType);
    void FoundWordsInRows(MissionType missionType);
    void FoundWordsInCol(MissionType missionType);
    void CompletedLevels(int level, MissionType missionType);
    void WordContainsAllLeters(MissionType missionType);
    void FoundWordsDailyPuzzle(MissionType missionType);
    void UserBooster(int level, MissionType missionType);
    void FoundButterflyDailyPuzzle(MissionType missionType);
    void CompletedLevelNoMistake(MissionType missionType);

    bool IsMissionCompleted() const;
    QuestType GetCurrentQuestType() const;
    MissionItem* GetCurrentQuestVarA() const;

private:
    void Advance(MissionItem& item);
    /// The current quest in A, each in B.
    void ForEach(MissionType missionType, const std::function<void(MissionItem&)>& apply);
};

/// The built-in sets.
class MissionSetConfig {
public:
    /// The targets of the set built last.
    std::vector<int> valueConfig;

    /// Nothing outside 0 to 5.
    std::optional<MissionSet> GetMissionConfigVarA(int index);
    /// Nothing outside 0 to 14.
    std::optional<MissionSet> GetMissionConfigVarBVersion2(int index);
};

} // namespace quorvel
