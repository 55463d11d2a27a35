/*
 * Checks that ShipBoards and ShipMeanings refuse a bad list with its place and the reason, and
 * that a good list is written out without another editor's line ends. The fixture writes a full
 * set of inputs into a temporary folder: the classic lists, the daily list and the lists of
 * unwanted words. A test varies a line or two of them and runs the tool over the folders, and a
 * later write to the same path replaces the earlier one.
 */
#include "tools/content/ShipBoards.h"

#include "engine/storage/Files.h"
#include "support/TempFolder.h"
#include "tools/content/ShipMeanings.h"
#include "tools/layout/GeneratedFile.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

namespace quorvel {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class ShipBoardsTest : public testing::Test {
protected:
    /// Every list gets the same two levels.
    void WriteLists(const std::string& secondLevel, const std::string& daily = "names\n1,1,ARE - EAR - ERA")
    {
        const auto text = "names\n1,1,WHO - HOW\n" + secondLevel;
        // An ASSERT macro returns from the function it stands in, so WriteLists has to return
        // void, and a failed write does not by itself end the calling test.
        for (int set = 0; set <= 7; ++set)
            ASSERT_TRUE(WriteGeneratedFile(folders.ClassicList(set), text));
        ASSERT_TRUE(WriteGeneratedFile(folders.DailyList(), daily));
        ASSERT_TRUE(WriteGeneratedFile(folders.words / "not-answers.txt", "# Not these\nnet\nmod ken"));
        // A listed word stands for its forms too: only "war" is here, yet WARRED is refused.
        ASSERT_TRUE(WriteGeneratedFile(folders.words / "grim.txt", "die war"));
        ASSERT_TRUE(WriteGeneratedFile(folders.words / "offensive.txt", "shit*"));
        ASSERT_TRUE(WriteGeneratedFile(folders.words / "more-words.txt", "app"));
    }

    // Declared before folders, whose paths are built from it, as members are initialized in the
    // order of their declaration.
    TempFolder folder;
    ContentFolders folders{.words = folder.Path() / "words", .output = folder.Path() / "output"};
};

TEST_F(ShipBoardsTest, ABrokenListIsRefusedWithItsLineAndTheReason)
{
    // The columns are the place in the chapter, the level's number, the normal words, the bonus
    // words, the challenge word and the 25-coin word. Words are compared without regard to case,
    // so "CAT - cat" counts as one word. The dash needs a space on both sides, or "CAT -ACT" is
    // read as a single word. With CARPET set apart as the challenge word, CAR and PET share no
    // letter and cannot cross.
    const std::pair<const char*, const char*> cases[] = {
        {"two,2,CAT - ACT", "\"level of chapter\" is not a whole number"},
        {"2,3,CAT - ACT", "it is numbered 3"},
        {"3,2,CAT - ACT", "its place in the chapter must be 1 or 2"},
        {"2,2,CAT - cat", "a level needs 2 to 12 different words, not 1"},
        {"2,2,CAT - ACT - cat", "CAT is there twice"},
        {"2,2,CAT -ACT - CAT", "\"CAT -ACT\" has other characters than A to Z"},
        {"2,2,AT - CAT", "AT does not have 3 to 8 letters"},
        {"2,2,TAT - CAST", "TAT cannot be made from the letters of CAST"},
        {"2,2,CAT - CATS", "CAT stands together with its plural"},
        {"2,2,CAT - ACT,,TAC", "the challenge word must be one of the normal words"},
        {"2,2,CAR - PET - CARPET,,CARPET", "the words make no connected board"},
        {"2,2,TEN - NET", "NET may not be an answer: it is listed in not-answers.txt"},
        {"2,2,TIE - DIE - DIET", "DIE may not be an answer: it is grim"},
        {"2,2,RAW - WARD - DRAW - WARRED", "WARRED may not be an answer: it is grim"},
        {"2,2,COOL - COLOR", "COLOR may not be an answer: it is spelt otherwise"},
        {"2,2,TIE - TIRE - TIER - RITE", "TIRE may not be an answer: it is spelt otherwise"},
        {"2,2,GROW - WORN - GROWN - WRONG", "its wheel spells an everyday word of three letters"},
        {"2,2,CAT - ACT,,,CAT", "nothing pays for a 25-coin word"},
    };
    for (const auto& [line, reason] : cases) {
        WriteLists(line);
        EXPECT_THAT([&] { ShipBoards(folders); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(std::string("classic.csv:3: level 2: ") + reason)));
    }
}

TEST_F(ShipBoardsTest, ADailyPuzzleWithTheWheelOfAClassicLevelIsRefused)
{
    WriteLists("2,2,CAT - ACT", "names\n1,1,ACT - CAT - TAC");
    EXPECT_THAT([&] { ShipBoards(folders); }, ThrowsMessage<std::runtime_error>(HasSubstr(
                                                  "daily.csv:2: level 1: the wheel of TAC is a classic level's")));
}

TEST_F(ShipBoardsTest, AListSavedByAnotherEditorIsShippedClean)
{
    WriteLists("2,2,cat - act\r\n");
    ShipBoards(folders);

    // The ending shows that the line end is gone and that the words keep their lower case.
    EXPECT_THAT(*ReadFile(folders.output / "ABT_FTUE/set7/words1.0.26.txt"), testing::EndsWith("\n2,2,cat - act"));
}

TEST_F(ShipBoardsTest, AnAnswerWithoutAPlainMeaningIsRefused)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"2,2,CAT - TCA", "", "TCA has no meaning"},
        {"2,2,CAT - ACT", "act: (verb) to act a part",
         "the meaning \"(verb) to act a part\" of ACT explains the word by itself"},
        {"2,2,CAT - ACT", "act: (verb) to do; 'act' is informal", "of ACT has a usage note"},
        {"2,2,CAT - ACT",
         "act: (verb) to do something, and then to go on doing it for a long while, until everybody is tired of it, "
         "which takes more time than anyone would like",
         "of ACT is longer than 140 characters"},
    };
    for (const auto& [level, meaning, reason] : cases) {
        WriteLists(level);
        // This replaces the offensive.txt of WriteLists and so has to come after it. HOW, WHO and
        // CAT get a sound meaning, which leaves the case's own word as the only one to refuse in
        // the classic list.
        for (const char* list : {"offensive.txt", "unfit-senses.txt", "meanings.txt"}) {
            ASSERT_TRUE(
                WriteGeneratedFile(folders.words / list, fmt::format("how: (adverb) in what way\nwho: (pronoun) "
                                                                     "what person\ncat: (noun) a pet\n{}",
                                                                     meaning)));
        }
        // Place and reason are matched apart, because the text of the meaning can stand between
        // them.
        EXPECT_THAT([&] { ShipMeanings(folders); }, ThrowsMessage<std::runtime_error>(testing::AllOf(
                                                        HasSubstr("classic.csv:3: level 2: "), HasSubstr(reason))));
    }
}

} // namespace
} // namespace quorvel
