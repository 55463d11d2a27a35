/*
 * Checks that a reward and the mark of its claim reach the disk together, and that the wait for
 * this has an end. The first test kills the game at several moments of a claim and compares what
 * comes back with snapshots taken before and after. The others hold a debt open past its limit,
 * and watch the coin counter while a slow disk is still writing.
 */
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "engine/storage/Storage.h"
#include "saves/SaveGame.h"
#include "support/driver/Sight.h"
#include "ui/rewards/Granting.h"
#include "ui/rewards/UIPopupReward.h"
#include "ui/rewards/UIPopupRewardAllGame.h"

#include <fmt/format.h>

#include <chrono>

namespace quorvel {
namespace {

using enum RewardType;

/// A reward claimed on the home screen, while something else asks for a checkpoint before its last part is made.
class ClaimTest : public SaveGame {
protected:
    ClaimTest() { device.Wait(LaunchSeconds); }

    /// As an opener would, it marks the claim in what is saved.
    static void MarkClaimed() { Preferences::SetInt("Claims", Preferences::GetInt("Claims") + 1); }

    // The initializers read the running game, so declaring a Holdings takes a snapshot at that
    // very line. One declared after Relaunch therefore shows what was loaded from disk.
    struct Holdings {
        int claims = Preferences::GetInt("Claims");
        int coins = Profile().Coin();
        int hints = Profile().NumberHintFree();
        int firecrackers = Profile().NumberFirecrackFree();

        bool operator==(const Holdings&) const = default;
    };
};

TEST_F(ClaimTest, ASaveThatComesMidwayThroughAClaimHoldsAllOfItOrNone)
{
    const std::tuple<const char*, Action, const char*> claims[] = {
        {"a coin and a hint",
         [] {
             UIWrapper::OpenUIPopupRewardsAllGame(RewardFrom::DailyQuest, {{HINT, 1}, {COIN, 10}}, "", MarkClaimed);
         },
         "No thanks"},
        {"firecrackers for a quest", [] { UIWrapper::OpenUIPopupRewards(ERewardType::ROCKET, 2, 0, MarkClaimed); },
         "Collect"},
    };
    for (const auto& [what, open, claim] : claims) {
        for (const float seconds : {0.1f, 0.5f, 0.9f, 1.5f}) {
            SCOPED_TRACE(fmt::format("{}, after {} s", what, seconds));
            const Holdings before;
            open();
            player.Tap(claim);
            device.Wait(seconds);
            // The request comes while the claim may be half made, and the kill follows one frame
            // later, so only what that checkpoint or an earlier save wrote can come back.
            Saves::RequestCheckpoint();
            device.Step();
            const Holdings seen;
            device.Kill();
            Relaunch();
            const Holdings saved;
            EXPECT_TRUE(saved == before || saved == seen) << "claims " << saved.claims << ", hints " << saved.hints;
            // A save that differs from the start must count exactly one more claim: rewards
            // without their mark, or a mark made twice, fail here.
            EXPECT_EQ(saved.claims - before.claims, saved == before ? 0 : 1);
        }
    }
}

TEST_F(ClaimTest, ADebtThatNobodyCallsForHoldsSavingBackForAFewSecondsOnly)
{
    const auto onDisk = [this] {
        // Looks for the key and not its value, so the 0 set below is enough to show that a save
        // went through. A file that can't be read counts as not saved.
        return ReadFile(File("preferences.json")).ValueOr("").find("Claims") != std::string::npos;
    };
    const Action pay = Owe(MarkClaimed);
    Preferences::SetInt("Claims", 0);
    Saves::RequestCheckpoint();
    device.Wait(1);
    EXPECT_FALSE(onDisk());
    // By now 5.5 s have passed without a call to pay, and the debt has run MarkClaimed by itself,
    // taking Claims from 0 to 1.
    device.Wait(4.5f);
    EXPECT_EQ(Preferences::GetInt("Claims"), 1);
    Storage::FinishWriting();
    EXPECT_TRUE(onDisk());
    // Paying late must do nothing more, or the claim would be marked twice.
    pay();
    EXPECT_EQ(Preferences::GetInt("Claims"), 1);
}

TEST_F(ClaimTest, FlyingCoinsReachTheCounterOnceTheCheckpointThatHoldsThemIsWritten)
{
    device.SetWriting(Device::Writing::Behind);
    disk.SetSyncDelay(std::chrono::milliseconds(200));
    const int before = Profile().Coin();
    player.Expect(std::to_string(before));
    bool isLanded = false;
    AddFlyingCoins(35, "test", {}, [&] { isLanded = true; });
    player.WaitUntil([&] { return isLanded; }, "the coins never landed");
    EXPECT_EQ(Profile().Coin(), before + 35);

    // The counter would run for 1.6 s; the disk takes longer than the frames.
    device.Wait(0.5f);
    EXPECT_TRUE(Sight().Shows(std::to_string(before)));
    Storage::FinishWriting();
    player.Expect(std::to_string(before + 35));
}

} // namespace
} // namespace quorvel
