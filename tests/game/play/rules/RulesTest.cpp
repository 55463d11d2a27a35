/*
 * Calls the rules of play directly, with no engine or scene: the daily calendar, runs of correct
 * words, the choice of booster targets, the wheel's letters and the rewriting of words. Inputs are
 * small enough to follow by hand, and chance comes from a seeded generator.
 */
#include "game/play/GameCore.h"
#include "game/play/rules/LeetTrans.h"
#include "game/play/rules/Scores.h"

#include <gmock/gmock.h>

#include <set>

namespace quorvel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(DailyDay, RepeatsTheListButNeverADaysNumber)
{
    const DateTime start(2020, 2, 9);
    EXPECT_EQ(DailyDay::Of(start), (DailyDay{326, 0, 40}));
    EXPECT_EQ(DailyDay::Of(start.AddHours(47)), (DailyDay{1, 1, 41}));
    // The first number comes round to 326 again while the second has moved on from 0 to 400, so
    // the two passes stay apart. The third goes on counting days: 40 + 326 = 366.
    EXPECT_EQ(DailyDay::Of(start.AddDays(326)), (DailyDay{326, 400, 366}));
    EXPECT_EQ(DailyDay::Of(start.AddDays(327)), (DailyDay{1, 401, 367}));
    EXPECT_EQ(DailyDay::Of(start.AddDays(-3)), (DailyDay{326, -3, 37}));
}

TEST(Runs, OfOneWordAreDroppedAndLongerOnesKept)
{
    std::vector runs{0};
    for (const bool isCorrect : {true, true, false, true, false, true})
        isCorrect ? AddCorrectWinStreak(runs, 1) : ResetCorrectStreak(runs);
    // Two hits make the 2. The single hit between the misses is dropped by the second miss, and
    // the last hit opens a new run of 1.
    EXPECT_THAT(runs, ElementsAre(2, 1));
}

TEST(BoosterChoice, HintsWalkBackwardsThroughTheWordsThatHaveHiddenLetters)
{
    const HiddenLetters hidden{{2}, {}, {1, 3}};
    EXPECT_EQ(ChooseHint(hidden, 3), (LetterInfo{2, 1}));
    // Going back from word 2, word 1 has nothing hidden and is passed over. From word 0 the search
    // wraps round to word 2.
    EXPECT_EQ(ChooseHint(hidden, 2), (LetterInfo{0, 2}));
    EXPECT_EQ(ChooseHint(hidden, 0), (LetterInfo{2, 1}));
    EXPECT_EQ(ChooseHint({{}, {}}, 2), std::nullopt);
}

TEST(BoosterChoice, AFirecrackerPicksDifferentLettersAndEachWordEquallyOften)
{
    RandomGenerator random(1);
    const HiddenLetters hidden{{0}, {}, {0, 1, 2, 3, 4, 5, 6}};
    int shortWordFirst = 0;
    for (int trial = 0; trial < 1000; ++trial) {
        const auto letters = ChooseFirecracker(hidden, 5, random);
        std::set<std::pair<int, int>> different;
        for (const auto [w, c] : letters)
            different.emplace(w, c);
        ASSERT_THAT(different, SizeIs(5));
        shortWordFirst += letters.front().WordIndex == 0;
    }
    // Choosing the word first gives the one-letter word half of the first picks. Choosing among
    // all eight letters would give it about 125 of 1000.
    EXPECT_NEAR(shortWordFirst, 500, 60);
    // Five are asked for but three letters are hidden, so the choice ends early.
    EXPECT_THAT(ChooseFirecracker({{0}, {1, 2}}, 5, random), SizeIs(3));
}

TEST(BoosterChoice, BeesTakeTheLongestWordsAndFourAtMost)
{
    const std::vector<TempWordInfo> words{{0, "AT"}, {1, "CAT"}, {2, "TACTIC"}, {3, "TACT"}, {4, "TACIT"}};
    const auto two = ChooseBeeTargets(words, 2);
    ASSERT_THAT(two, SizeIs(2));
    EXPECT_EQ(two[0].W_Index, 2);
    EXPECT_EQ(two[1].W_Index, 4);
    EXPECT_THAT(ChooseBeeTargets(words, 80), SizeIs(4));
    EXPECT_THAT(ChooseBeeTargets({}, 80), IsEmpty());
}

TEST(WheelLetters, AreAsManyAsAnyOneWordNeeds)
{
    // T stands twice because "TACT" needs two, while letters shared between the words are not
    // added up.
    EXPECT_EQ(GameCore::FindCharacterSet({"cat", "TACT"}), "CATT");
}

TEST(LeetTrans, RewritesEveryListAndSortsByTheNewLength)
{
    WordLevelData level{.Words = {"MAT", "CAT", "ROB"}, .BonusWords = {"WOW", "Y"}};
    LeetTrans::TransLevel(level);
    // MAT grows to five characters and falls behind the two words of four. The bonus words are
    // rewritten too but keep their order, the longer one still first.
    EXPECT_THAT(level.Words, ElementsAre("</\\7", "Я013", "44/\\7"));
    EXPECT_THAT(level.BonusWords, ElementsAre("\\/\\/0\\/\\/", "`/"));
}

} // namespace
} // namespace quorvel
