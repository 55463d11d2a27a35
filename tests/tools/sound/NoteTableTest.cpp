/*
 * Feeds small note tables to the parser as text and checks the scores that come out: timing and
 * loudness, the series of effects made from one heading, and the messages for faulty tables.
 */
#include "tools/sound/NoteTable.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::FloatNear;

// The first field is left unchecked. Times are in seconds, with more leeway for the start than for
// the length.
auto IsNote(int key, int velocity, float start, float length)
{
    return FieldsAre(_, key, velocity, FloatNear(start, 0.02f), FloatNear(length, 0.001f));
}

TEST(NoteTableTest, RowsOfOneInstrumentFollowEachOtherAndHoldsReachAcrossThem)
{
    // Two rows of three steps at 0.5 s make 3 s; the bars take no time. C4 sounds for one step at
    // velocity 40. E4+A4 starts at step 2, so at 1 s, at velocity 80, and the "-" opening the next
    // row holds it to 1 s. The last "-" follows a rest and adds no note.
    const std::vector<Score> scores = *ParseNoteTable("# A comment\n"
                                                      "song tune step 0.5\n"
                                                      "  harp 40>80 | C4 . | E4+A4\n"
                                                      "\n"
                                                      "  harp 60    | - . -\n");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].seconds, 3);
    EXPECT_THAT(scores[0].notes, ElementsAre(IsNote(60, 40, 0, 0.5f), IsNote(64, 80, 1, 1), IsNote(69, 80, 1, 1)));
}

TEST(NoteTableTest, RungsClimbTheScale)
{
    std::vector<std::pair<std::string, int>> rungs;
    const auto scores = ParseNoteTable("effect tap rungs 4\n  harp 60 E4");
    for (const Score& score : *scores)
        rungs.emplace_back(score.name, score.notes[0].key);
    // From E4 at 64 the keys rise by 3, 2 and 3, so a rung moves along a scale and not by a fixed
    // interval. Key 65, F4, is passed over, the same note the next test sees refused.
    EXPECT_THAT(rungs, ElementsAre(FieldsAre("tap-0", 64), FieldsAre("tap-1", 67), FieldsAre("tap-2", 69),
                                   FieldsAre("tap-3", 72)));
}

TEST(NoteTableTest, MistakesAreNamed)
{
    // Lines count from 1 with the heading included. The last two mistakes concern an entry as a
    // whole, and their expected text gives no line.
    const std::pair<const char*, const char*> cases[] = {
        {"effect a\n  harp 60 F4", "line 2: 'F4' is not a note"},
        {"effect a\n  harp 200 C4", "line 2: '200' is not a number"},
        {"effect a\n  tuba 60 C4", "line 2: a row is a known instrument"},
        {"effect a speed 2", "line 1: 'speed' is not a setting"},
        {"  harp 60 C4", "line 1: a heading"},
        {"effect a", "'a' has no notes"},
        {"song a\n  harp 60 C4 D4\n  pad 60 C4", "unequal length"},
    };
    for (const auto& [table, message] : cases) {
        const auto result = ParseNoteTable(table);
        ASSERT_FALSE(result) << table;
        EXPECT_THAT(result.Message(), ::testing::HasSubstr(message));
    }
}

} // namespace
} // namespace quorvel
