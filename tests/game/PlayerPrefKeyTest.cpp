/*
 * Puts raw values into Preferences and reads them back through PlayerPrefKey, to pin down how
 * missing, odd and unreadable entries differ.
 */
#include "game/PlayerPrefKey.h"

#include "engine/storage/Preferences.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using PlayerPrefKeyTest = EngineTest;

TEST_F(PlayerPrefKeyTest, AnyPositiveNumberMeansTheReducedOfferPhase)
{
    EXPECT_FALSE(PlayerPrefKey::IsLessOffer());
    // The flag asks for more than zero, not for exactly 1, so -3 is false and 7 is true.
    for (const auto& [stored, isLess] : {std::pair{0, false}, {-3, false}, {1, true}, {7, true}}) {
        Preferences::SetInt(PlayerPrefKey::LoopBundleLessOfferKeyV2, stored);
        EXPECT_EQ(PlayerPrefKey::IsLessOffer(), isLess) << stored;
    }
    PlayerPrefKey::SetIsLessOffer(false);
    // The loop left 7 behind. Reading 0 rather than the default -1 shows that false is stored and
    // the key is not removed.
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::LoopBundleLessOfferKeyV2, -1), 0);
}

TEST_F(PlayerPrefKeyTest, AStartTimeThatDoesNotReadIsTheEarliestTimeNotTheFallback)
{
    const DateTime fallback{2024, 5, 6};
    EXPECT_EQ(PlayerPrefKey::GetTimeStartCountDownLoopBundle(fallback), fallback);

    const DateTime start{2025, 1, 2};
    PlayerPrefKey::SetLessOfferStartTime(start);
    EXPECT_EQ(PlayerPrefKey::GetLessOfferStartTime(fallback), start);

    for (const char* key :
         {PlayerPrefKey::TimeStartCountDownLoopBundle, PlayerPrefKey::LoopBundleLessOfferStartTimeKeyV2})
        Preferences::SetString(key, "not a time");
    // The fallback serves a missing key only; text that is there but cannot be parsed gives
    // DateTime{}.
    EXPECT_EQ(PlayerPrefKey::GetTimeStartCountDownLoopBundle(fallback), DateTime{});
    EXPECT_EQ(PlayerPrefKey::GetLessOfferStartTime(fallback), DateTime{});
}

} // namespace
} // namespace quorvel
