#include "progression/leaderboards/LeaderboardRecords.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(SegmentConfig, FindsTheContinentOfACodeAsListedAndElseTheDefault)
{
    const SegmentConfig table = SegmentConfig::FromJson(R"({"DefaultContinent": "Europe", "Continents": [
        {"Continent": "Asia", "Countries": "JP,KR,TR"},
        {"Continent": "Europe", "Countries": "FR,TR,,DE"}]})");
    struct Case {
        const char* code;
        const char* region;
    };
    for (const Case& row : {Case{"JP", "Asia"}, Case{"DE", "Europe"}, Case{"TR", "Europe"}, Case{"US", "Europe"},
                            Case{"jp", "Europe"}, Case{"", "Europe"}})
        EXPECT_EQ(table.GetRegion(row.code), row.region) << row.code;

    // Written back, the table reads the same.
    const SegmentConfig again = SegmentConfig::FromJson(table.ToJson());
    EXPECT_EQ(again.DefaultContinent, "Europe");
    EXPECT_EQ(again.ContinentOfCountriesDictionary, table.ContinentOfCountriesDictionary);
}

TEST(SegmentConfig, WithoutATableEveryoneIsInTheAmericas)
{
    EXPECT_EQ(SegmentConfig::FromJson("not json").GetRegion("FR"), "Americas");
    EXPECT_EQ(SegmentConfig{}.GetRegion("JP"), "Americas");
}

} // namespace
} // namespace quorvel
