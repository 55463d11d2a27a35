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
    EXPECT_FALSE(date.IsHaveValue());
    date.SetPrefValue(DateTime(2024, 3, 5).AddSeconds(1.5));
    EXPECT_EQ(Preferences::GetString("date"), "03/05/2024 00:00:01");
    EXPECT_TRUE(date.IsHaveValue());
}

} // namespace
} // namespace quorvel::CustomUtils
