/*
 * Pins down the rules of the quests without starting a game: how lists are stored, which words
 * each kind counts, when progress stops, and what the tables of the days contain. Quests are built
 * directly or taken from the configuration, then fed words and boosters through a MissionSet,
 * which passes them on and calls its hooks. Preferences are the only state that lasts beyond a
 * test, so the tests that use them write or clear their key first.
 */
#include "engagement/quests/MissionTables.h"
#include "engine/storage/Preferences.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAre;

TEST(MissionRulesTest, ListsKeepTheirOwnTextInOnePreference)
{
    MissionUtils<int>::SaveListToPlayerPrefs("MissionTestList", {3, 0, 12});
    EXPECT_EQ(Preferences::GetString("MissionTestList"), "3;0;12;");
    EXPECT_THAT(MissionUtils<int>::LoadPlayerPrefsToList("MissionTestList"), ElementsAre(3, 0, 12));
    // Saving an empty list leaves the stored text as it was, so it cannot be used to clear a list.
    MissionUtils<int>::SaveListToPlayerPrefs("MissionTestList", {});
    EXPECT_EQ(Preferences::GetString("MissionTestList"), "3;0;12;");

    // A number counts only once its semicolon follows, so 7 alone loads nothing. An item that is
    // unreadable or empty loads as 0, which is why a lone semicolon gives one zero.
    const struct {
        const char* stored;
        std::vector<int> loaded;
    } cases[] = {{"5;x;", {5, 0}}, {"7", {}}, {"", {}}, {";", {0}}};
    for (const auto& [stored, loaded] : cases) {
        Preferences::SetString("MissionTestList", stored);
        EXPECT_EQ(MissionUtils<int>::LoadPlayerPrefsToList("MissionTestList"), loaded) << stored;
    }
}

// The 5 in each case is the quest's target and plays no part here; the argument after it is the
// letter count or the letters.
TEST(MissionRulesTest, EachKindCountsItsOwnWords)
{
    using enum QuestType;
    constexpr WordType Answer = WordType::Answers;
    constexpr WordType Bonus = WordType::BonusWord;
    // A plain array, because a vector filled from a list would have to copy the quests, and a
    // unique_ptr cannot be copied.
    const struct {
        std::unique_ptr<MissionItem> quest;
        const char* word;
        WordType type;
        bool counts;
    } cases[] = {
        {std::make_unique<MissionItem>(Answers, 5), "CAT", Answer, true},
        {std::make_unique<MissionItem>(Answers, 5), "CAT", Bonus, false},
        {std::make_unique<MissionItem>(BonusWords, 5), "CAT", Bonus, true},
        {std::make_unique<MissionItem>(Words, 5), "CAT", Bonus, true},
        {std::make_unique<MissionConditionLetter>(Answers_contains_n_letters, 5, 4), "CATS", Answer, true},
        {std::make_unique<MissionConditionLetter>(Answers_contains_n_letters, 5, 4), "CATS", Bonus, false},
        {std::make_unique<MissionConditionLetter>(Answers_more_letters, 5, 3), "CAT", Answer, false},
        {std::make_unique<MissionConditionLetter>(Answers_less_letters, 5, 4), "CAT", Answer, true},
        {std::make_unique<MissionConditionLetter>(BonusWord_more_letters, 5, 3), "CATS", Bonus, true},
        {std::make_unique<MissionConditionLetter>(BonusWord_less_letters, 5, 3), "AT", Answer, false},
        {std::make_unique<MissionConditionLetter>(BonusWord_contain_n_letters, 5, 4), "CATS", Bonus, true},
        {std::make_unique<MissionConditionLetter>(Words_more_letters, 5, 3), "CATS", Bonus, true},
        {std::make_unique<MissionConditionLetter>(Words_less_letters, 5, 3), "CATS", Answer, false},
        {std::make_unique<MissionConditionLetter>(Word_contains_n_letters, 5, 3), "CAT", Bonus, true},
        {std::make_unique<MissionContainsLetter>(Word_contains_letters, 5, std::array{'H', 'I', 'O'}), "HOT", Answer,
         true},
        {std::make_unique<MissionContainsLetter>(Word_contains_letters, 5, std::array{'H', 'I', 'O'}), "CAT", Answer,
         false},
        {std::make_unique<MissionItem>(Word_contains_vowels, 5), "WORD", Answer, true},
        {std::make_unique<MissionItem>(Word_contains_vowels, 5), "WOOD", Answer, false},
        {std::make_unique<MissionItem>(Word_contains_vowels, 5), "RHYTHM", Bonus, false},
        {std::make_unique<MissionItem>(Answers_row, 5), "CAT", Answer, false},
        {std::make_unique<MissionItem>(Complete_level, 5), "CAT", Answer, false},
    };
    // More and less are strict: CAT does not have more than 3 letters, but it does have fewer than
    // 4. HOT counts for H, I, O without containing the I. Of the vowel cases only WORD, with one
    // vowel, counts; WOOD has two and RHYTHM none. Quests for rows and levels ignore single words.
    for (const auto& [quest, word, type, counts] : cases)
        EXPECT_EQ(quest->Counts(word, type), counts) << quest->Text() << " " << word;
}

TEST(MissionRulesTest, AQuestStopsAtItsTargetAndACollectedOneNeverMoves)
{
    MissionSet set;
    set.MissionItems.push_back(std::make_unique<MissionItem>(QuestType::Answers, 15));
    set.MissionItems.push_back(std::make_unique<MissionItem>(QuestType::BonusWords, 3));
    int done = 0;
    int steps = 0;
    // Finishing and mere progress have separate hooks, so they are counted apart.
    set.Hooks = {.onDone = [&] { ++done; }, .onStep = [&] { ++steps; }};
    // One short of the target of 15. The first word reaches it, and the second leaves the value at
    // 15, yet the done count is 2: a finished quest keeps reporting until it is collected.
    set.MissionItems[0]->LoadCurrentValue(14);
    set.FoundWords("CAT", WordType::Answers, MissionType::Var_B_Overlapping);
    set.FoundWords("DOG", WordType::Answers, MissionType::Var_B_Overlapping);
    EXPECT_EQ(set.MissionItems[0]->CurrentValue(), 15);
    EXPECT_EQ(set.MissionItems[0]->Status, MissionStatus::Done);
    EXPECT_EQ(done, 2);

    set.MissionItems[0]->Status = MissionStatus::Collected;
    // The same word as before, but a collected quest neither moves nor reports, so the count stays
    // at 2.
    set.FoundWords("CAT", WordType::Answers, MissionType::Var_B_Overlapping);
    EXPECT_EQ(done, 2);

    // In the consecutive variant only the current quest counts.
    set.IndexCurrentQuest = 0;
    // The current quest is the collected one for answers, so this bonus word reaches nobody,
    // though the second quest would count it.
    set.FoundWords("CAT", WordType::BonusWord, MissionType::Var_A_Consecutive);
    EXPECT_EQ(set.MissionItems[1]->CurrentValue(), 0);
    set.FoundWords("CAT", WordType::BonusWord, MissionType::Var_B_Overlapping);
    EXPECT_EQ(set.MissionItems[1]->CurrentValue(), 1);
    // Only the last word moved a quest without finishing it, from 0 to 1 of 3. Reaching the target
    // earlier did not count as a step.
    EXPECT_EQ(steps, 1);

    // The restore keeps a collected quest collected.
    set.MissionItems[0]->LoadCurrentValue(40);
    EXPECT_EQ(set.MissionItems[0]->Status, MissionStatus::Collected);
    // A restored 40 does not take the value past the target.
    EXPECT_EQ(set.MissionItems[0]->CurrentValue(), 15);
}

TEST(MissionRulesTest, ALevelCountsOnceForBoosters)
{
    // The levels already counted are kept in this preference, so a leftover 57 would keep the
    // first booster from counting.
    Preferences::SetString(MissionConfig::MissionUseBoosterLevelKey, "");
    MissionSet set;
    set.MissionItems.push_back(std::make_unique<MissionLevelUseBooster>(QuestType::Booster_level, 2));
    set.UserBooster(57, MissionType::Var_B_Overlapping);
    // The same level again: 57 is already on the list, so the value stays at 1 until level 58
    // brings it to 2.
    set.UserBooster(57, MissionType::Var_B_Overlapping);
    EXPECT_EQ(set.MissionItems[0]->CurrentValue(), 1);
    set.UserBooster(58, MissionType::Var_B_Overlapping);
    EXPECT_EQ(set.MissionItems[0]->CurrentValue(), 2);
    EXPECT_EQ(Preferences::GetString(MissionConfig::MissionUseBoosterLevelKey), "57;58;");
}

TEST(MissionRulesTest, TheTablesHoldTheDaysQuests)
{
    MissionSetConfig config;
    const auto a = config.GetMissionConfigVarA(0);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->MissionItems.size(), 7U);
    EXPECT_EQ(a->MissionItems[3]->Text(), "Find 15 words containing \nN,S or I.");
    // Holds the targets of the set fetched last, in the order of its quests: the 15 at index 3 is
    // the one in the text above.
    EXPECT_THAT(config.valueConfig, ElementsAre(5, 10, 10, 15, 10, 15, 2));
    const auto b = config.GetMissionConfigVarBVersion2(14);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->MissionItems.size(), 5U);
    EXPECT_EQ(b->MissionItems[4]->Text(), "Find 85 words containing \n4 letters.");
    EXPECT_EQ(b->MissionItems[0]->Text(), "Complete 2 levels.");
    // Replaced and not extended by the second fetch, so a caller must read the targets before
    // asking for another set.
    EXPECT_THAT(config.valueConfig, ElementsAre(2, 30, 50, 45, 85));
    EXPECT_FALSE(config.GetMissionConfigVarA(6));
    EXPECT_FALSE(config.GetMissionConfigVarBVersion2(15));
    // A negative day gives no set, just like one past the end of a table; for the second variant,
    // 14 still exists and 15 does not.
    EXPECT_FALSE(config.GetMissionConfigVarA(-1));
}

} // namespace
} // namespace quorvel
