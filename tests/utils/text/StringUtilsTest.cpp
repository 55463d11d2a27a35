/*
 * Pins the exact results of the text helpers: cutting, searching, replacing, splitting, number
 * parsing, number formatting, rich text and JSON indentation. One large table covers functions
 * that return a string, and the later tests cover refusals, lists and parsing. Several helpers
 * clamp odd arguments while others throw, so the edge cases here are the reference for callers.
 */
#include "utils/text/StringUtils.h"

#include "support/EngineTest.h"
#include "utils/text/JsonText.h"
#include "utils/text/RichTextUtils.h"
#include "utils/values/OtherUtils.h"

namespace quorvel::CustomUtils {
namespace {

using namespace StringUtils;
using testing::ElementsAre;
using testing::IsEmpty;
using StringUtilsTest = EngineTest;

TEST_F(StringUtilsTest, GivesTheExpectedTexts)
{
    // Positions count characters, not bytes, as the accented cases show. Mid moves a negative
    // start to 0 and keeps the length, so (-2, 2) gives "ab". RemoveText with true repeats until
    // nothing matches: "aabb" becomes "ab" and then empty. RemoveFromTo looks for the closing mark
    // after the opening one, so the first "]" stays; with indexes 1 and 3 it removes "bc" and
    // keeps the character at 3. PadZero counts the sign in the width and pads before it.
    const std::pair<std::string, const char*> cases[] = {
        {Left("abc", 5), "abc"},
        {Left("abc", -1), ""},
        {Left("éàü", 2), "éà"},
        {Right("éàü", 1), "ü"},
        {Mid("abc", -1), "abc"},
        {Mid("abc", 3), ""},
        {Mid("abcdef", 4, 10), "ef"},
        {Mid("abcdef", -2, 2), "ab"},
        {MidBetweenIndex("abcde", 0, 3), "bc"},
        {ShortSKU("com.x.coins_100"), "coins_100"},
        {ShortSKU("coins"), "coins"},
        {GetMiddleString("é(b)c", "(", ")"), "b"},
        {GetMiddleString("a(b", "(", ")"), ""},
        {GetNonNumerialText("12 - 34"), " - "},
        {GetNonNumerialText("x12y"), "x"},
        {GetNonNumerialText("12"), ""},
        {ReplaceFirst("a.b.c", ".", ". "), "a. b.c"},
        {ReplaceLastOccurrence("a.b.c", ".", ""), "a.bc"},
        {RemoveText("aabb", "ab", true), ""},
        {RemoveText("aabb", "ab", false), "ab"},
        {RemoveMiddleString("abcabc", "abc"), "abcabc"},
        {RemoveMiddleString("xabc", "abc"), "x"},
        {RemoveFromTo("a]b[c]d", "[", "]", true), "a]bd"},
        {RemoveFromTo("abcde", 1, 3, false), "ade"},
        {RemoveEndingSpaces(" a\t  "), " a\t"},
        {ToTitleCase("it's a hELLo-USA"), "It's A Hello-USA"},
        {ToStringNullOrEmpty(nullptr), "null"},
        {ToStringNullOrEmpty(""), "empty"},
        {FloatToString(2), "2"},
        {OtherUtils::PadZero(-5, 4), "00-5"},
        {OtherUtils::FormatThousand(-123456), "-123,456"},
        {OtherUtils::FormatThousand(1234567), "1,234,567"},
        {RichTextUtils::RichTextKerning("AB C", 3, 8), "A<size=3> </size>B<size=8> </size> C"},
        {RichTextUtils::RichTextColor("x", Color{1, 0, 0}), "<color=#FF0000FF>x</color>"},
        {IndentJson(R"({"a":[1,"\",{"],"b":{}})"),
         "{\n    \"a\": [\n        1,\n        \"\\\",{\"\n    ],\n    \"b\": {}\n}"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST_F(StringUtilsTest, RefusesWhatWouldNeverEnd)
{
    // An empty search text matches everywhere and a piece length of 0 makes no progress, so both
    // are refused up front. Right also throws when asked for more than the text holds, whereas
    // Left returns the whole text.
    EXPECT_THROW(RemoveText("abc", "", true), std::invalid_argument);
    EXPECT_THROW(FindIndexes("abc", ""), std::invalid_argument);
    EXPECT_THROW(SplitWithNChar("abc", 0), std::invalid_argument);
    EXPECT_THROW(Right("abc", 4), std::out_of_range);
}

TEST_F(StringUtilsTest, SplitsAndKeepsEmptyPieces)
{
    // Matches may overlap: "aa" is found at 1 and again at 2, with the accented letter counted as
    // one position.
    EXPECT_THAT(FindIndexes("éaaa", "aa"), ElementsAre(1, 2));
    // When the length divides evenly, an empty piece follows the last full one.
    EXPECT_THAT(SplitWithNChar("abcdef", 3), ElementsAre("abc", "def", ""));
    // An empty piece and a missing one differ: the text after the comma is "", and the third
    // requested piece is nullopt.
    EXPECT_THAT(SplitOrNull("a,", ',', 3), ElementsAre("a", "", std::nullopt));
    // The old value shows that Split also overwrites outputs for which the text has no piece.
    Piece first, second = "stale";
    Split("a", ",", first, second);
    EXPECT_EQ(first, "a");
    EXPECT_EQ(second, std::nullopt);
}

TEST_F(StringUtilsTest, ReadsAListWholeOrNotAtAll)
{
    EXPECT_THAT(SplitToList("1, 2,,3", ",", ToInt, true, true), ElementsAre(1, 2, 3));
    // Without the last flag the empty piece between the commas reaches ToInt, which throws. The
    // numbers already read are discarded too, and one error is logged.
    EXPECT_THAT(SplitToList("1, 2,,3", ",", ToInt, true), IsEmpty());
    EXPECT_THAT(Logged(Log::Channel::Error), ElementsAre("SplitToList failed"));
}

TEST_F(StringUtilsTest, ReadsNumbersStrictly)
{
    EXPECT_EQ(ToInt(" +42\n"), 42);
    EXPECT_EQ(ToInt("-2147483648"), INT32_MIN);
    // Surrounding whitespace and one sign are allowed, but not a gap after the sign, grouping
    // commas, a fraction or a value past the int range.
    for (const char* text : {"", "4.0", "1,000", "+-1", "- 1", "2147483648", "0x1"})
        EXPECT_THROW(ToInt(text), std::invalid_argument) << text;

    // Commas before the decimal point are dropped as grouping, so "1,5" is 15 and not 1.5.
    for (const auto& [text, value] : {std::pair{"1,5", 15.f}, {" -.5 ", -0.5f}, {"+1e2", 100.f}, {"2.", 2.f}})
        EXPECT_EQ(ToFloat(text), value) << text;
    // A comma at the start or after the point is refused, and so is 1e39, which exceeds the
    // largest float of about 3.4e38.
    for (const char* text : {"", ".", ",1", "1.2,3", "1e", "1e39", "nan", "inf", "1f"})
        EXPECT_THROW(ToFloat(text), std::invalid_argument) << text;

    int seen = 0;
    // The action stores the value before it throws, so seen proves that it ran, and reaching the
    // next line proves that the exception did not escape.
    TryParseIntWithAction("7", [&](int value) { throw std::runtime_error(std::to_string(seen = value)); });
    EXPECT_EQ(seen, 7);
}

} // namespace
} // namespace quorvel::CustomUtils
