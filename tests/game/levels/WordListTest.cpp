/*
 * Checks the text format of level lists: splitting into lines, parsing and writing a line, finding
 * chapters, and preparing words for play. A line holds the place in the chapter, the level number
 * and then up to four columns of words.
 */
#include "game/levels/WordList.h"

#include "support/EngineTest.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using WordListTest = EngineTest;

TEST_F(WordListTest, ALineMayEndAfterAnyColumnOfWords)
{
    const WordLevelData shortLine{.LevelOfChapter = 1,
                                  .NumericLevel = 1,
                                  .LongestWord = 2147483647,
                                  .Words = {"CAT", "ACT"},
                                  .BonusWords = {"TAC"}};
    EXPECT_EQ(*WordList::ParseLine("1,1,CAT - ACT,TAC"), shortLine);

    const WordLevelData fullLine{.LevelOfChapter = 3,
                                 .NumericLevel = 35,
                                 .LongestWord = 4,
                                 .Words = {"CAST", "CAT"},
                                 .OneCoinWords = {"CAT"},
                                 .FiveCoinWords = {"SAT", "ACT"}};
    // The empty item between the two dashes and the carriage return at the end are both dropped,
    // and the empty bonus column gives no words.
    EXPECT_EQ(*WordList::ParseLine("3,35,CAST -  - CAT,,CAT,SAT - ACT\r"), fullLine);
    EXPECT_EQ(*WordList::ParseLine(WordList::FormatLine(fullLine)), fullLine);
}

TEST_F(WordListTest, ALineWithoutItsNumbersOrWordsIsNoLevel)
{
    // Numbers must be whole: "2x" is refused for its tail and 99999999999 because it does not fit
    // an int.
    for (const char* line : {"", "1", "1,2", "x,2,CAT", "1,2x,CAT", "1,99999999999,CAT"})
        EXPECT_FALSE(WordList::ParseLine(line)) << line;
}

TEST_F(WordListTest, CarriageReturnsAndAFinalLineFeedLeaveNoTrace)
{
    // The blank line in the middle is kept, so an index into the result still matches the line in
    // the text; only the final line feed adds none.
    EXPECT_THAT(WordList::Lines("head\r\n1,1,CAT - ACT\r\n\r\n2,3,DOG - GOD\r\n"),
                ElementsAre("head", "1,1,CAT - ACT", "", "2,3,DOG - GOD"));
}

TEST_F(WordListTest, ABadLineIsReportedWithItsNumberAndTheChaptersStand)
{
    const auto ends = WordList::ChapterEnds({"head", "1,1,A", "2,2,A", "oops", "4,4,A", "1,5,A", "2,6,A", "1,7,A"});

    EXPECT_THAT(ends, ElementsAre(0, 4, 6, 7));
    EXPECT_THAT(Logged(Log::Channel::Error), ElementsAre(HasSubstr("LvlReader-ErrParseNumericLvl line 3: "), "oops"));
}

TEST_F(WordListTest, PreparedWordsAreUpperCaseAndUniqueAndSortedByLength)
{
    auto level = *WordList::ParseLine("1,1,cat - Tact - AT - CAT - act,tat - TA - TAT,cat");
    PrepareWords(level);

    // Equal lengths are ordered by letters, so ACT precedes CAT. The bonus words lose their
    // duplicate but keep their order.
    EXPECT_THAT(level.Words, ElementsAre("AT", "ACT", "CAT", "TACT"));
    EXPECT_THAT(level.BonusWords, ElementsAre("TAT", "TA"));
    EXPECT_THAT(level.OneCoinWords, ElementsAre("CAT"));
}

} // namespace
} // namespace quorvel
