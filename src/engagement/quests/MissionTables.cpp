/*
 * Builds a day's quests from fixed tables and counts what happens in the game against them. Build
 * turns each cell of the chosen table row into a quest object, in the row's order. Each event then
 * goes through ForEach, which picks the quests that are running, and through Advance, which adds
 * one step and lets SetCurrentValue cap the value and call the set's hooks. Found words are judged
 * by the quest's own Counts, while the other events are matched by kind; Counts refuses those
 * kinds, so one event is not counted by both paths. Booster quests also keep a list of levels in
 * the preferences.
 */
#include "engagement/quests/MissionTables.h"

#include "engine/storage/Preferences.h"
#include "utils/text/NumberText.h"
#include "utils/text/StringUtils.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorvel {

namespace MissionConfig {

// Indexed by the kind's number less one, so a new kind needs its text at the same place: Answers
// is 1 and reads entry 0, BonusWord_contain_n_letters is 22 and reads entry 21. {0} takes the
// target; {1} takes the letter count, or with {2} and {3} the three letters.
const std::array<std::string_view, 22> QuestTypesDes{
    "Find {0} answers.",
    "Find {0} answers that \nlie in rows.",
    "Find {0} answers that \nlie in columns.",
    "Find {0} answers containing \n{1} letters.",
    "Find {0} answers containing \nmore {1} letters.",
    "Find {0} answers containing \nfewer than {1} letters.",
    "Find {0} bonus words.",
    "Find {0} bonus words containing \nmore than {1} letters.",
    "Find {0} words containing \nmore than {1} letters.",
    "Find {0} words containing \nfewer than {1} letters.",
    "Find {0} words containing \n{1},{2} or {3}.",
    "Find {0} words containing \nall the given letters.",
    "Use boosters in {0} levels.",
    "Complete {0} levels.",
    "Find {0} words in \nDaily Puzzle.",
    "Find {0} words containing only \none vowel (A, E, I, O, U)",
    "Find {0} words containing \n{1} letters.",
    "Find {0} words.",
    "Find {0} bonus words containing \nfewer than {1} letters.",
    "Collect {0} butterflies in \nDaily Puzzle.",
    "Complete {0} levels without \nany mistake.",
    "Find {0} bonus words containing \n{1} letters.",
};

} // namespace MissionConfig

template <class T>
void MissionUtils<T>::SaveListToPlayerPrefs(std::string_view key, const std::vector<T>& listData)
{
    // Because of this return, saving cannot clear a stored list; the key has to be reset by other
    // means.
    if (listData.empty())
        return;
    std::string text;
    // The cast lets one body serve both plain numbers and MissionStatus: 3 and 7 become "3;7;".
    for (const T& item : listData)
        text += std::to_string(static_cast<int>(item)) + ";";
    Preferences::SetString(key, text);
}

template <class T>
std::vector<int> MissionUtils<T>::LoadPlayerPrefsToList(std::string_view key)
{
    const std::string text = Preferences::GetString(key);
    // Leaving here keeps pop_back below away from a vector that might have no parts.
    if (text.empty())
        return {};
    std::vector<std::string> parts = CustomUtils::StringUtils::Split(text, ";");
    // The saved text ends in ";", and this relies on Split returning an empty part after it:
    // "3;7;" gives "3", "7" and "", and the last is dropped so that it doesn't become a false 0.
    parts.pop_back();
    std::vector<int> list;
    for (const std::string& part : parts) {
        // Starts at 0 for each part, so a part that the parse leaves untouched enters the list as
        // 0 and the later entries keep their positions.
        int value = 0;
        CustomUtils::StringUtils::TryParseInt(part, value);
        list.push_back(value);
    }
    return list;
}

// The template bodies live in this source file, so other sources can link only against the types
// instantiated here. A list of another type needs its own line.
template struct MissionUtils<int>;
template struct MissionUtils<MissionStatus>;

namespace {

// None gives index -1 and so an empty text, as does a number past the table's end.
std::string_view Format(QuestType type)
{
    const int index = int(type) - 1;
    return index >= 0 && index < int(MissionConfig::QuestTypesDes.size())
               ? MissionConfig::QuestTypesDes[std::size_t(index)]
               : std::string_view{};
}

// Counts bytes, which equals letters only while each letter takes one byte.
int Letters(std::string_view word)
{
    return int(word.size());
}

} // namespace

MissionItem::MissionItem(QuestType type, int maxValue) : Type(type), Description(Format(type)), MaxValue(maxValue) {}

void MissionItem::SetCurrentValue(int value, const MissionHooks& hooks)
{
    currentValue = value;
    // Reaching the target calls onDone in place of onStep, after the status and the capped value
    // are set, so the hook reads the final state. With a target of 5, the step from 4 to 5 gives
    // Done; a further step makes 6, is cut back to 5 and calls onDone again. Below the target the
    // status is left as it was.
    if (currentValue >= MaxValue) {
        Status = MissionStatus::Done;
        currentValue = MaxValue;
        if (hooks.onDone)
            hooks.onDone();
    } else if (hooks.onStep) {
        hooks.onStep();
    }
}

void MissionItem::LoadCurrentValue(int value)
{
    currentValue = value;
    if (currentValue >= MaxValue) {
        currentValue = MaxValue;
        // Keeps a reward that was already collected from becoming collectable again. For that the
        // caller must have restored Status before loading the value. A stored 20 for a target of
        // 15 becomes 15.
        if (Status != MissionStatus::Collected)
            Status = MissionStatus::Done;
    }
}

bool MissionItem::Counts(std::string_view word, WordType type) const
{
    switch (Type) {
    case QuestType::Answers: return type == WordType::Answers;
    case QuestType::Words: return true;
    case QuestType::BonusWords: return type == WordType::BonusWord;
    case QuestType::Word_contains_vowels: return IsContain1Vowels(word);
    // Kinds that land here are stepped by their own event methods, or need a subclass that knows
    // their letters. A length kind built as a plain MissionItem would therefore never advance.
    default: return false;
    }
}

std::string MissionItem::Text() const
{
    // The pattern is only known at run time, so fmt checks it here: a text that asks for {1}
    // throws fmt::format_error, as only the target is passed. Such kinds need the subclass that
    // supplies the missing figures.
    return fmt::format(fmt::runtime(Description), MaxValue);
}

MissionConditionLetter::MissionConditionLetter(QuestType type, int maxValue, int conditionLetters)
    : MissionItem(type, maxValue), ConditionLetters(conditionLetters)
{}

bool MissionConditionLetter::Counts(std::string_view word, WordType type) const
{
    const int length = Letters(word);
    const int n = ConditionLetters;
    const bool answer = type == WordType::Answers;
    const bool bonus = type == WordType::BonusWord;
    // "More" and "less" are strict. With n at 3, a word of four letters passes Words_more_letters
    // and one of three doesn't. The Word and Words kinds ignore the word type, so answers and
    // bonus words both count.
    switch (Type) {
    case QuestType::Answers_contains_n_letters: return answer && length == n;
    case QuestType::Answers_more_letters: return answer && length > n;
    case QuestType::Answers_less_letters: return answer && length < n;
    case QuestType::BonusWord_more_letters: return bonus && length > n;
    case QuestType::BonusWord_less_letters: return bonus && length < n;
    case QuestType::BonusWord_contain_n_letters: return bonus && length == n;
    case QuestType::Words_more_letters: return length > n;
    case QuestType::Words_less_letters: return length < n;
    case QuestType::Word_contains_n_letters: return length == n;
    default: return MissionItem::Counts(word, type);
    }
}

std::string MissionConditionLetter::Text() const
{
    // The cell {Answers_contains_n_letters, 5, 4} fills {0} with 5 and {1} with 4: five answers of
    // four letters.
    return fmt::format(fmt::runtime(Description), MaxValue, ConditionLetters);
}

MissionContainsLetter::MissionContainsLetter(QuestType type, int maxValue, std::array<char, 3> letters)
    : MissionItem(type, maxValue), LetterCointains(letters)
{}

bool MissionContainsLetter::Counts(std::string_view word, WordType type) const
{
    // A word is one step however many of the letters it holds, and its type doesn't matter.
    return Type == QuestType::Word_contains_letters ? IsCointainsChar(word, LetterCointains)
                                                    : MissionItem::Counts(word, type);
}

std::string MissionContainsLetter::Text() const
{
    const auto& l = LetterCointains;
    return fmt::format(fmt::runtime(Description), MaxValue, std::string(1, l[0]), std::string(1, l[1]),
                       std::string(1, l[2]));
}

MissionLevelUseBooster::MissionLevelUseBooster(QuestType type, int maxValue) : MissionItem(type, maxValue) {}

void MissionLevelUseBooster::LoadListLevelBooster()
{
    LevelUsedBooster = MissionUtils<int>::LoadPlayerPrefsToList(MissionConfig::MissionUseBoosterLevelKey);
}

void MissionLevelUseBooster::SaveListLevelBooster() const
{
    MissionUtils<int>::SaveListToPlayerPrefs(MissionConfig::MissionUseBoosterLevelKey, LevelUsedBooster);
}

bool IsCointainsChar(std::string_view words, const std::array<char, 3>& letters)
{
    // One shared letter is enough, and the comparison is case-sensitive: for N, S and I, "SUN"
    // matches and "sun" doesn't.
    return std::ranges::any_of(words, [&](char c) { return std::ranges::find(letters, c) != letters.end(); });
}

bool IsContain1Vowels(std::string_view word)
{
    constexpr std::string_view Vowels = "AEIOU";
    // Counts occurrences, not different vowels: "CAT" has one and passes, "TREE" has two and
    // fails. Only capitals are in the list, so a lowercase word has none and fails too.
    return std::ranges::count_if(word, [&](char c) { return Vowels.find(c) != std::string_view::npos; }) == 1;
}

void MissionSet::Advance(MissionItem& item)
{
    // Without this check SetCurrentValue would turn a collected quest back to Done. A quest that
    // is Done but not collected still goes on, and reports onDone again.
    if (item.Status == MissionStatus::Collected)
        return;
    item.SetCurrentValue(item.CurrentValue() + 1, Hooks);
}

void MissionSet::ForEach(MissionType missionType, const std::function<void(MissionItem&)>& apply)
{
    // A consecutive set offers the event only to the quest at IndexCurrentQuest, so later quests
    // gain nothing in advance. An overlapping set offers it to each quest in turn, and
    // MissionType::None to no quest.
    if (missionType == MissionType::Var_A_Consecutive) {
        if (MissionItem* current = GetCurrentQuestVarA())
            apply(*current);
    } else if (missionType == MissionType::Var_B_Overlapping) {
        for (const auto& item : MissionItems)
            if (item)
                apply(*item);
    }
}

void MissionSet::FoundWords(std::string_view words, WordType type, MissionType missionType)
{
    ForEach(missionType, [&](MissionItem& item) {
        if (item.Counts(words, type))
            Advance(item);
    });
}

namespace {

// Wraps a step so that it runs only for quests of one kind. The callers capture the set's address
// in `advance`, which holds because ForEach uses the result at once and doesn't keep it.
auto OfKind(QuestType kind, const std::function<void(MissionItem&)>& advance)
{
    return [kind, advance](MissionItem& item) {
        if (item.Type == kind)
            advance(item);
    };
}

} // namespace

void MissionSet::FoundWordsInRows(MissionType missionType)
{
    ForEach(missionType, OfKind(QuestType::Answers_row, [this](MissionItem& item) { Advance(item); }));
}

void MissionSet::FoundWordsInCol(MissionType missionType)
{
    ForEach(missionType, OfKind(QuestType::Answers_col, [this](MissionItem& item) { Advance(item); }));
}

void MissionSet::CompletedLevels(int level, MissionType missionType)
{
    ForEach(missionType, OfKind(QuestType::Complete_level, [this](MissionItem& item) { Advance(item); }));
}

void MissionSet::WordContainsAllLeters(MissionType missionType)
{
    ForEach(missionType, OfKind(QuestType::Words_contains_all, [this](MissionItem& item) { Advance(item); }));
}

void MissionSet::FoundWordsDailyPuzzle(MissionType missionType)
{
    ForEach(missionType, OfKind(QuestType::Word_Daily_Puzzle, [this](MissionItem& item) { Advance(item); }));
}

void MissionSet::UserBooster(int level, MissionType missionType)
{
    // Counts a level once, however many boosters are used in it: a second call with level 12 finds
    // 12 in the stored list and returns. The list is read again at each call, so the preference
    // decides and not the copy in the object. The key is shared by all booster quests, so in an
    // overlapping set a second one would find the level already saved by the first.
    ForEach(missionType, OfKind(QuestType::Booster_level, [this, level](MissionItem& item) {
                auto* booster = dynamic_cast<MissionLevelUseBooster*>(&item);
                if (!booster || booster->Status == MissionStatus::Collected)
                    return;
                booster->LoadListLevelBooster();
                if (std::ranges::find(booster->LevelUsedBooster, level) != booster->LevelUsedBooster.end())
                    return;
                // The hooks run inside this call, before the level is stored, and the quest object
                // must still exist when they return.
                Advance(*booster);
                booster->LevelUsedBooster.push_back(level);
                booster->SaveListLevelBooster();
            }));
}

void MissionSet::FoundButterflyDailyPuzzle(MissionType missionType)
{
    if (missionType == MissionType::Var_B_Overlapping)
        ForEach(missionType, OfKind(QuestType::Collect_n_butterflies, [this](MissionItem& item) { Advance(item); }));
}

void MissionSet::CompletedLevelNoMistake(MissionType missionType)
{
    if (missionType == MissionType::Var_B_Overlapping)
        ForEach(missionType,
                OfKind(QuestType::Complete_level_no_mistake, [this](MissionItem& item) { Advance(item); }));
}

MissionItem* MissionSet::GetCurrentQuestVarA() const
{
    // An index moved past the last quest, such as 7 in a set of seven, means that no quest is
    // current. The set keeps ownership of the returned pointer, which dies with the set.
    if (IndexCurrentQuest < 0 || IndexCurrentQuest >= int(MissionItems.size()))
        return nullptr;
    return MissionItems[std::size_t(IndexCurrentQuest)].get();
}

bool MissionSet::IsMissionCompleted() const
{
    // Judged by the value, not the status, so it stays true once the reward is collected and until
    // the index moves on.
    const MissionItem* current = GetCurrentQuestVarA();
    return current && current->CurrentValue() >= current->MaxValue;
}

QuestType MissionSet::GetCurrentQuestType() const
{
    const MissionItem* current = GetCurrentQuestVarA();
    return current ? current->Type : QuestType::None;
}

namespace {

/// One cell of a table: the kind, the target, and N or the three letters where the kind has them.
struct Cell {
    QuestType type;
    int target;
    int n = 0;
    // Must hold at least three characters when set, since Make reads the first three.
    const char* letters = nullptr;
};

std::unique_ptr<MissionItem> Make(const Cell& cell)
{
    // The cell's filled fields choose the class, and letters are tested first. That is why letter
    // cells in the tables write 0 for n. A length kind with n left out would fall through to a
    // plain MissionItem.
    if (cell.letters)
        return std::make_unique<MissionContainsLetter>(
            cell.type, cell.target, std::array<char, 3>{cell.letters[0], cell.letters[1], cell.letters[2]});
    if (cell.n > 0)
        return std::make_unique<MissionConditionLetter>(cell.type, cell.target, cell.n);
    if (cell.type == QuestType::Booster_level)
        return std::make_unique<MissionLevelUseBooster>(cell.type, cell.target);
    return std::make_unique<MissionItem>(cell.type, cell.target);
}

template <std::size_t Quests, std::size_t Sets>
std::optional<MissionSet> Build(const std::array<std::array<Cell, Quests>, Sets>& table, int index,
                                std::vector<int>& valueConfig)
{
    // A bad index returns before valueConfig is cleared, so the targets of the set built before
    // stay in place.
    if (index < 0 || index >= int(Sets))
        return std::nullopt;
    MissionSet set;
    valueConfig.clear();
    for (const Cell& cell : table[std::size_t(index)]) {
        set.MissionItems.push_back(Make(cell));
        valueConfig.push_back(cell.target);
    }
    return set;
}

using enum QuestType;

// The outer position is the set's index and the inner one the order in which the quests are
// played. A kind may appear twice in a row of cells, as BonusWords does in the last set, because
// only one quest runs at a time.
constexpr std::array<std::array<Cell, 7>, 6> VarA{{
    {{{Answers_contains_n_letters, 5, 4},
      {BonusWords, 10},
      {Answers_col, 10},
      {Word_contains_letters, 15, 0, "NSI"},
      {Words_more_letters, 10, 3},
      {Answers, 15},
      {Complete_level, 2}}},
    {{{Complete_level, 2},
      {Words_contains_all, 3},
      {Answers_row, 12},
      {Answers_col, 15},
      {BonusWords, 20},
      {Word_contains_letters, 20, 0, "ATU"},
      {Answers, 22}}},
    {{{Booster_level, 2},
      {Answers_row, 12},
      {Answers_contains_n_letters, 10, 4},
      {Answers, 18},
      {BonusWords, 16},
      {Words_contains_all, 3},
      {Word_contains_letters, 20, 0, "ESH"}}},
    {{{Answers, 15},
      {Answers_row, 12},
      {BonusWords, 20},
      {Word_contains_n_letters, 15, 4},
      {Answers_col, 12},
      {Word_contains_letters, 20, 0, "ODE"},
      {Complete_level, 2}}},
    {{{Complete_level, 2},
      {Answers, 18},
      {Answers_row, 12},
      {Words_contains_all, 3},
      {Answers_contains_n_letters, 3, 5},
      {BonusWord_more_letters, 10, 3},
      {Word_contains_letters, 20, 0, "ENU"}}},
    {{{BonusWords, 20},
      {Answers, 15},
      {Answers_col, 12},
      {BonusWords, 18},
      {Words_contains_all, 3},
      {Answers, 18},
      {Word_contains_letters, 20, 0, "ATO"}}},
}};

constexpr std::array<std::array<Cell, 5>, 15> VarB{{
    {{{Word_contains_n_letters, 5, 3},
      {Answers_row, 15},
      {BonusWords, 25},
      {Word_contains_letters, 50, 0, "HIO"},
      {Complete_level, 10}}},
    {{{Collect_n_butterflies, 5},
      {Word_contains_vowels, 35},
      {BonusWords, 50},
      {Answers_row, 45},
      {Words_contains_all, 15}}},
    {{{Answers, 15},
      {Words_contains_all, 3},
      {Word_contains_letters, 35, 0, "EAH"},
      {BonusWord_contain_n_letters, 32, 4},
      {Word_contains_vowels, 65}}},
    {{{BonusWords, 10},
      {Word_contains_letters, 25, 0, "IOL"},
      {Word_contains_vowels, 45},
      {Answers_col, 50},
      {Word_contains_n_letters, 70, 4}}},
    {{{Collect_n_butterflies, 5},
      {Word_contains_letters, 25, 0, "RAN"},
      {BonusWords, 50},
      {Word_contains_n_letters, 55, 4},
      {Complete_level, 12}}},
    {{{Words, 25},
      {Word_contains_letters, 25, 0, "SEO"},
      {Answers_row, 35},
      {BonusWords, 65},
      {Words_contains_all, 12}}},
    {{{BonusWords, 10},
      {Answers_row, 20},
      {Word_contains_vowels, 50},
      {Complete_level, 8},
      {Word_contains_n_letters, 70, 4}}},
    {{{Answers, 15},
      {BonusWord_contain_n_letters, 16, 4},
      {Answers_col, 30},
      {Words_contains_all, 10},
      {Complete_level, 12}}},
    {{{Complete_level, 2},
      {Word_contains_letters, 25, 0, "IOS"},
      {BonusWords, 50},
      {Word_contains_vowels, 75},
      {Answers_row, 60}}},
    {{{Collect_n_butterflies, 5},
      {Answers_col, 25},
      {Word_contains_n_letters, 40, 4},
      {BonusWords, 70},
      {Complete_level, 12}}},
    {{{Answers, 15},
      {Word_contains_vowels, 35},
      {Word_contains_letters, 35, 0, "EAT"},
      {Words_contains_all, 9},
      {Word_contains_n_letters, 85, 4}}},
    {{{Complete_level, 2},
      {Word_contains_n_letters, 35, 4},
      {Words_contains_all, 6},
      {Answers_col, 45},
      {BonusWords, 80}}},
    {{{Word_contains_vowels, 20},
      {Word_contains_letters, 25, 0, "ERY"},
      {BonusWord_contain_n_letters, 24, 4},
      {Answers_row, 45},
      {Words_contains_all, 15}}},
    {{{Collect_n_butterflies, 5},
      {Word_contains_n_letters, 35, 4},
      {Words_contains_all, 6},
      {BonusWords, 70},
      {Answers_col, 65}}},
    {{{Complete_level, 2},
      {BonusWords, 30},
      {Word_contains_vowels, 50},
      {Word_contains_letters, 45, 0, "IAN"},
      {Word_contains_n_letters, 85, 4}}},
}};

} // namespace

std::optional<MissionSet> MissionSetConfig::GetMissionConfigVarA(int index)
{
    return Build(VarA, index, valueConfig);
}

std::optional<MissionSet> MissionSetConfig::GetMissionConfigVarBVersion2(int index)
{
    return Build(VarB, index, valueConfig);
}

} // namespace quorvel
