/*
 * Creates a profile over stored preferences, changes it directly or through the hubs, and often
 * restarts to see what was kept. Create builds the profile anew in the current scene, so it has to
 * follow each restart before the profile is used again. The cases cover loading and repair, the
 * stored form of a running level, gifts that depend on the clock, and purchases.
 */
#include "game/profile/UserProfile.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/PiggyBankPort.h"
#include "game/profile/ShopItemData.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

class Profile : public EngineTest {
protected:
    Profile() { Create(); }

    void Create()
    {
        profile = Scene::Root().AddChild<UserProfile>("Profile", Scene::Root().AddChild<LevelReader>("Levels"));
    }

    void RestartWith(const std::string& stored)
    {
        Restart();
        // The text goes in after the old run has ended, so that run cannot write over it, and
        // before Create, which reads it.
        Preferences::SetString(UserProfile::PROFILE_DATA, stored);
        Create();
    }

    Ref<UserProfile> profile;
};

TEST_F(Profile, TheFirstCoinsAreGivenOnceAndProgressSurvivesARestart)
{
    EXPECT_EQ(profile->Coin(), 200);
    profile->SetCurrentLevel(12);
    // Going back to level 5 moves the current level but not the highest, which stays at 12. The
    // highest finished level is one below that.
    profile->SetCurrentLevel(5);
    profile->LogFoundBonusWord(5, "OWL");

    Restart();
    Create();
    // Still 200: a second gift at the restart would make it 400.
    EXPECT_EQ(profile->Coin(), 200);
    EXPECT_EQ(profile->CurrentLevel(), 5);
    EXPECT_EQ(profile->HighestLevel(), 12);
    EXPECT_EQ(profile->HighestFinishedLevel(), 11);
    EXPECT_THAT(profile->FoundBonusWordsLog(), testing::ElementsAre("OWL"));
}

TEST_F(Profile, ADamagedProfileIsSetAsideAndTheLastGoodOneUsed)
{
    profile->SetCoin(777);
    // The closing brace is missing, so the text cannot be parsed. A result of 777 tells the kept
    // copy apart from the 12 in the broken text and the 200 of a new profile.
    RestartWith(R"({"Coin":12)");
    EXPECT_EQ(profile->Coin(), 777);
    EXPECT_EQ(Preferences::GetString("USR_PROFILE_DATA_DAMAGED"), R"({"Coin":12)");
    EXPECT_THAT(Logged(Log::Channel::Error), testing::Contains(testing::HasSubstr("USR_PROFILE_DATA")));
}

TEST_F(Profile, MissingFieldsTakeTheirDefaultsAndAbsurdOnesAreBroughtIntoRange)
{
    // The hint count is left out to show its default. The other fields are out of range on
    // purpose, and each is moved to the nearest allowed value, such as 99 to 4.
    RestartWith(R"({"Coin":-5,"CurrentLevel":-3,"HighestLevel":0,"CurrentPictureCollection":99})");
    EXPECT_EQ(profile->NumberHintFree(), 3);
    EXPECT_EQ(profile->Coin(), 0);
    EXPECT_EQ(profile->HighestLevel(), 1);
    EXPECT_EQ(profile->CurrentPictureCollection(), 4);
}

TEST_F(Profile, TheRunningLevelKeepsItsStoredForm)
{
    UserProfile::SaveRevealedWords({{"ACT", true}, {"CAT", false}, {"TACT", true}}, false);
    // Saving an empty list leaves the stored words as they were. In the list before it, CAT is not
    // marked as revealed and is left out.
    UserProfile::SaveRevealedWords({}, false);
    EXPECT_EQ(Preferences::GetString(UserProfile::CLASSIC_SAVE_REVEAL_WORDS), "ACT - TACT");

    const UserProfile::LetterTable letters{{"CAT", {0, 2}}};
    UserProfile::SaveDict_StrIntArray_ToPlayPrefs("letters", letters);
    EXPECT_EQ(Preferences::GetString("letters"), R"({"key":"CAT","value":[0,2]} - )");
    // Every entry ends with the separator, the last one too. An entry that cannot be parsed is
    // skipped and the good one after it still loads.
    Preferences::SetString("letters", "junk - " + Preferences::GetString("letters"));
    EXPECT_EQ(UserProfile::LoadDict_StrIntArray_FromPlayPrefs("letters"), letters);
}

TEST_F(Profile, TheComebackGiftIsPaidOnceForOneAbsence)
{
    const auto comeBackAfter = [&](double days) {
        Preferences::SetString(PlayerPrefKey::LastSessionDay, Time::Now().ToString());
        engine->SkipTime(TimeSpan::FromDays(days));
        // The event is sent twice for one absence, so paying on each would show as 160 after the
        // first gift, not 80.
        ServiceE().OnRemoteConfigFetched();
        ServiceE().OnRemoteConfigFetched();
        return profile->NumberBeesFree();
    };
    EXPECT_EQ(comeBackAfter(6.9), 0);
    EXPECT_EQ(comeBackAfter(7.1), 80);
    EXPECT_EQ(comeBackAfter(30), 160);
}

TEST_F(Profile, BeeTimeExtendsARunningPeriodAndRestartsAnEndedOne)
{
    profile->AddBeeTime(10);
    profile->AddBeeTime(600);
    // The second grant is added to what is left: 10 + 600.
    EXPECT_EQ(profile->BeesFreeTimeLeft(), 610);
    engine->SkipTime(TimeSpan::FromSeconds(700));
    profile->AddBeeTime(600);
    // The period ran out 90 seconds before, and the new one counts from now. Adding to the old end
    // would leave 510.
    EXPECT_EQ(profile->BeesFreeTimeLeft(), 600);
}

TEST_F(Profile, APurchaseGrantsItsContentsAndAPiggyBankItsSavings)
{
    struct Bank : PiggyBankPort, Lifetime {
        int GetTotalCoinSavingPurchased() const override { return 860; }
    } bank;
    Bind<PiggyBankPort>(bank);
    ServiceE().GetPackages.Add(owner, [] {
        // The piggy bank lists a single coin, but what it pays comes from the port's 860. The
        // bundle has no name, so the earnings carry the last part of its SKU.
        return std::vector<ShopItemData>{{.SKU = "store.bundle", .Coins = 100, .Bees = 4, .MultiHints = 2},
                                         {.Name = "piggybank1", .SKU = "store.piggy", .Coins = 1}};
    });
    std::vector<std::string> earned;
    GameE().VirtualCurrencyEarn.Add(owner, [&](const auto& from, const auto& name, int value, int, int) {
        earned.push_back(fmt::format("{} {} {}", from, name, value));
    });
    // The product counts itself as owned last, once the boosters it brought are announced.
    std::vector<int> ownedWhenAnnounced;
    GameE().OnChangeBoosterAmount.Add(owner,
                                      [&] { ownedWhenAnnounced.push_back(Preferences::GetInt("ownpiggybank1")); });

    for (const char* sku : {"store.bundle", "store.unknown", "store.piggy"})
        ServiceE().OnPurchaseSucceeded(sku);
    EXPECT_THAT(earned,
                testing::ElementsAre("bundle Coin 100", "bundle Firecracker 2", "bundle Bee 4", "piggy_half Coin 860"));
    // 200 at the start, 100 from the bundle and 860 from the bank. The unknown SKU adds nothing
    // and does not stop the purchase after it.
    EXPECT_EQ(profile->Coin(), 1160);
    EXPECT_EQ(profile->NumberFirecrackFree(), 2);
    EXPECT_THAT(ownedWhenAnnounced, testing::ElementsAre(0, 0));
    EXPECT_EQ(Preferences::GetInt("ownpiggybank1"), 1);
}

} // namespace
} // namespace quorvel
