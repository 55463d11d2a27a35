/*
 * Tests the CSV reader and the JSON number, text and list helpers on small fixed inputs. The
 * tables mix regular values with malformed ones, to pin down when a reader converts, falls back,
 * skips or throws.
 */
#include "utils/readers/CSVReader.h"
#include "utils/readers/JsonObjectExtensions.h"

#include <gmock/gmock.h>

namespace quorvel::CustomUtils {
namespace {

using namespace JsonObjectExtensions;
using CSVReader::Row;

TEST(CSVReader, GivesTypedRowsByColumnName)
{
    // Mixed line endings and blank lines are accepted. The backslash in the quoted name is
    // dropped, the fourth cell has no column and is ignored, and the second row has no score
    // because it ends after two cells. The row with an empty first cell is skipped.
    EXPECT_THAT(CSVReader::Read("id,name,score\r\n1,\"B\\ee\",2.5,extra\n\r\"7\",\r,skipped\n\n"),
                testing::ElementsAre(Row{{"id", 1}, {"name", "Bee"}, {"score", 2.5f}}, Row{{"id", 7}, {"name", ""}}));
    for (const char* text : {"", "id,name"})
        EXPECT_TRUE(CSVReader::Read(text).empty());
}

TEST(JsonObjectExtensions, ReadsNumbersInAnyStyle)
{
    // The default of 7 is used for a null value only; text that is no whole int, such as "1.5" or
    // "3000000000", gives 0.
    const std::pair<Json, int> cases[] = {
        {42, 42},   {12.0, 12}, {"12.0", 12}, {" 1,234 ", 1234}, {"5-", -5}, {"(¤5)", -5}, {"1e3", 1000},
        {"1.5", 0}, {"abc", 0}, {"-5-", 0},   {"3000000000", 0}, {true, 0},  {{}, 7},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(tryParseJsonInt(Json::Object{{"n", value}}, "n", 7), expected) << value.Dump();
    EXPECT_EQ(MathExtensions::parseInt(42), 0);
    EXPECT_THROW(parseJsonInt("no object", "n"), std::out_of_range);
}

TEST(JsonObjectExtensions, ReadsTextsTruthsAndLists)
{
    const Json object = *Json::Parse(R"({"n":42,"flags":[true,"YES",1,"y",0,"no",null],"inner":{}})");
    EXPECT_EQ(parseJsonString(object, "n"), "42");
    EXPECT_EQ(parseJsonString(object, "missing"), "");
    EXPECT_EQ(parseJsonObjList(object, "flags", MathExtensions::parseBool),
              (std::vector{true, true, true, true, false, false, false}));
    // A value that is not an array gives nullopt, which a caller can tell from an empty list.
    EXPECT_EQ(parseJsonObjList(object, "inner", MathExtensions::parseBool), std::nullopt);
}

} // namespace
} // namespace quorvel::CustomUtils
