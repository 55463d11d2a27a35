#include "engine/core/Random.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/wheel/BoxConnectComponent.h"
#include "game/wheel/BoxGenerator.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Device.h"
#include "support/driver/Player.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

/// Each level as it was dealt: its words, its wheel's letters in the order they stood and the butterflies caught.
std::vector<std::string> DealtWith(bool withoutEffects)
{
    TempFolder folder;
    Device device({.engine = {.dataDir = folder.Path(),
                              .virtualNow = DateTime{2027, 1, 5, 10},
                              .seed = 7,
                              .withoutEffects = withoutEffects}});
    Player player{device};
    device.Wait(5);
    std::vector<std::string> dealt;
    Lifetime owner;
    const auto note = [&] {
        const GameCore& core = *GameCore::Instance();
        std::string wheel;
        for (const auto& letter : core.Wheel().Letters())
            wheel += letter->GetText();
        // And where the rules' stream stands, read off a copy of it.
        dealt.push_back(fmt::format("{} {} {} {:x}", fmt::join(core.CurrentLevel().Words, ","), wheel,
                                    core.GetNumberStarInDailyChallengeLevel(), RandomGenerator(Random()).Next()));
    };
    GameE().GameOver.Add(owner, [&](const LevelStatistic&) { note(); });
    GameE().DCGameOver.Add(owner, [&](const LevelStatistic&, bool) { note(); });

    // Ten levels and two more, which bring the daily puzzle, with the lessons on the way.
    PlayLevels(player, 12);
    player.Tap("Next");
    device.Wait(3);
    player.Tap("Home");
    CollectDailyReward(player);
    player.Tap("Daily");
    player.Expect("Play the word");
    SolveLevel(player);
    player.WaitUntil([&] { return dealt.size() == 13; }, "the puzzle does not end");
    return dealt;
}

TEST(EffectsStream, ConfettiAndSparklesChangeNoLevelNorDailyPuzzle)
{
    const std::vector<std::string> withEffects = DealtWith(false);
    ASSERT_EQ(withEffects.size(), 13u);
    EXPECT_EQ(DealtWith(true), withEffects);
}

} // namespace
} // namespace quorvel
