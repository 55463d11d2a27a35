/*
 * Tests the typed wrappers around stored preferences, partly by writing through Preferences and
 * reading through a wrapper, and partly the other way round. A wrapper is bound to a key, and the
 * stored value is what counts.
 */
#include "utils/prefs/PlayerPref.h"

#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

namespace quorvel::CustomUtils {
namespace {

using PlayerPrefTest = EngineTest;

TEST_F(PlayerPrefTest, ABoolIsAnyPositiveInt)
{
    const PlayerPrefBool flag("flag");
    for (const int stored : {5, -1}) {
        Preferences::SetInt("flag", stored);
        EXPECT_EQ(flag.PrefValue(), stored > 0);
    }
    flag.SetPrefValue(true);
    EXPECT_EQ(PlayerPrefInt("flag").ToString(), "1");
}

TEST_F(PlayerPrefTest, ADateKeepsWholeSecondsAndKnowsWhenItIsMissing)
{
    const PlayerPrefDateTime date("date");
    Preferences::SetString("date", "no date");
    // Text that does not parse as a date counts as no value, even though the key exists.
    EXPECT_FALSE(date.IsHaveValue());
    // The half second is dropped on writing, and the month comes first in the stored text.
    date.SetPrefValue(DateTime(2024, 3, 5).AddSeconds(1.5));
    EXPECT_EQ(Preferences::GetString("date"), "03/05/2024 00:00:01");
    EXPECT_TRUE(date.IsHaveValue());
}

TEST_F(PlayerPrefTest, AMissingKeyReadsAsItsDefaultAndTwoWrappersOfAKeyShareIt)
{
    EXPECT_EQ(PlayerPrefInt("none").PrefValue(), 0);
    // An int reports a value even for a missing key, unlike a date, so IsHaveValue cannot be used
    // to detect an unset int.
    EXPECT_TRUE(PlayerPrefInt("none").IsHaveValue());
    EXPECT_EQ(PlayerPrefFloat("none").PrefValue(), 0);
    EXPECT_EQ(PlayerPrefString("none").PrefValue(), "");
    EXPECT_EQ(PlayerPrefDateTime("none").PrefValue(), DateTime{});
    EXPECT_FALSE(PlayerPrefDateTime("none").IsHaveValue());
    EXPECT_FALSE(Preferences::HasKey("none")) << "reading writes nothing";

    const PlayerPrefFloat first("volume");
    const PlayerPrefFloat second("volume");
    first.SetPrefValue(0.5f);
    // Each wrapper sees what the other wrote, so neither may keep a cached value.
    EXPECT_EQ(second.PrefValue(), 0.5f);
    second.SetPrefValue(0.25f);
    EXPECT_EQ(first.ToString(), "0.25");
}

} // namespace
} // namespace quorvel::CustomUtils
