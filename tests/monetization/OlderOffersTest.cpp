/*
 * Puts a player at a chosen level, tier and moment, asks the offers' manager what is due, and
 * checks both the answer and the state it stores. Products and remote values reach the manager
 * through handlers bound in the service hub, and Skip lets windows and pauses pass between two
 * questions. The questions are not plain reads: one such as IsShowLoopBundle can start an offer,
 * store its time and announce it. How often and in what order they are asked is therefore part of
 * each test.
 */
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/ServiceEvents.h"
#include "game/profile/UserProfile.h"
#include "monetization/store/ShopItemRules.h"
#include "monetization/store/SpecialBundleMgr.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"

#include <map>

namespace quorvel {
namespace {

// Durations and skips are counted in seconds throughout.
constexpr int Hour = 3600;
constexpr int Day = 24 * Hour;

// The gate goes into the product's rule as the level it depends on. Each offer made here has the
// same SKU, so a test that buys by SKU has to give its offers their own.
ShopItemData Offer(std::string name, int duration, int gate = 0)
{
    return {.Name = std::move(name), .SKU = "store.x", .Rules = BundleRule{{.ValueInt = gate}}, .Duration = duration};
}

// Start times are stored by name, so the name holds both the tier and the index: index 2 of tier 1
// is loop12. The SKU holds the index alone.
ShopItemData LoopBundle(int index, int tier = 1)
{
    return {.Tier = tier,
            .IsLoopBundle = true,
            .Name = "loop" + std::to_string(tier) + std::to_string(index),
            .SKU = "store.loop" + std::to_string(index),
            .IndexLoopBundle = index,
            .Duration = Day};
}

/// The older scheduler against a catalogue of its own offers; nothing in the game calls it, so the test does.
class OlderOffersTest : public GameTest {
protected:
    OlderOffersTest()
    {
        // Offers() dereferences the instance without a check, so nothing may use it before this
        // wait is over.
        player.WaitUntil([] { return bool(SpecialBundleMgr::Instance()); }, "the offers' manager is there");
        Listen();
    }

    void Listen()
    {
        // The handler hands out the catalogue as it is at the time of the call, so a test can
        // change it halfway and the next question works with the new one.
        ServiceE().GetPackages.Add(owner, [this] { return catalogue; });
        ServiceE().OnReceiveNewOffer.Add(owner, [this] { ++announced; });
    }

    SpecialBundleMgr& Offers() { return *SpecialBundleMgr::Instance(); }
    /// Moves the clock on without running the frames between.
    void Skip(float seconds)
    {
        device.SetBackground(true);
        device.Wait(seconds);
        device.SetBackground(false);
    }
    // Reads the stored start itself instead of asking the manager, whose questions can start an
    // offer on their own.
    bool Started(const ShopItemData& product) const
    {
        return Preferences::HasKey(ShopItemRules::StartPrefix + product.Name);
    }

    std::vector<ShopItemData> catalogue;
    int announced = 0;
};

TEST_F(OlderOffersTest, ReadsItsStateWhenCreatedAndTakesTheOlderRemoteSwitches)
{
    EXPECT_FALSE(Offers().isFirstTimeShowLoopBundle);
    EXPECT_FALSE(Offers().isTurnOffLoopBundle);
    EXPECT_EQ(Offers().milestoneAndWelcomeState, 0);
    EXPECT_EQ(Offers().currentLevelMilestone, -1) << "none handled yet";

    // These are written while the game runs, but the manager takes them in when it is created, so
    // the relaunch below is needed before they show.
    Preferences::SetInt(PlayerPrefKey::IsFirstTimeShowLoopBundleKey, 1);
    Preferences::SetInt(PlayerPrefKey::RemoteConfigTurnOffLoopBundleKey, 1);
    Preferences::SetInt(PlayerPrefKey::RemoteConfigMilestoneAndWelcomeStateKey, 3);
    Preferences::SetInt(PlayerPrefKey::CurrentLevelShowedMilestoneOffer, 500);
    device.Close();
    device.Launch();
    player.WaitUntil([] { return bool(SpecialBundleMgr::Instance()); }, "the offers' manager is there again");
    EXPECT_TRUE(Offers().isFirstTimeShowLoopBundle);
    EXPECT_TRUE(Offers().isTurnOffLoopBundle);
    EXPECT_EQ(Offers().milestoneAndWelcomeState, 3);
    EXPECT_TRUE(Offers().IsShowWelcomeBundleAndMilestone());
    EXPECT_EQ(Offers().currentLevelMilestone, 500);

    std::map<std::string, IConfigValue> remote;
    // The map is read with [], so a key the test has not set answers with a default value.
    ServiceE().FBGetRemoteConfigData.Add(owner, [&](const auto& key) { return remote[std::string(key)]; });
    std::vector<std::string> properties;
    ServiceE().SetUserProperty.Add(owner, [&](const auto& name, const auto& value) {
        properties.push_back(std::string(name) + "=" + std::string(value));
    });
    // The rows build on each other. For the switch, 0.5 and 1 turn the loop bundle off, while 0
    // and -1 leave it on. States 0 to 3 are stored; 4 and -2 are ignored and keep the 3 of the row
    // before them. Only states 1 and 2 set a user property.
    const struct {
        double turnOff;
        std::int64_t state;
        bool turnedOff;
        int storedState;
        const char* property;
    } cases[] = {
        {0, 1, false, 1, "experiment_id=m_control"},
        {0.5, 2, true, 2, "experiment_id=monetize_wb"},
        {-1, 0, false, 0, nullptr},
        {1, 3, true, 3, nullptr},
        {0, 4, false, 3, nullptr}, // 4 or more changes nothing
        {0, -2, false, 3, nullptr},
    };
    for (const auto& [turnOff, state, turnedOff, storedState, property] : cases) {
        remote["android_turn_off_loop_bundle"] = {.DoubleValue = turnOff};
        remote["milestone_and_welcome_bundle_state"] = {.LongValue = state};
        properties.clear();
        Offers().HandleFetchedRemoteConfigDone();
        EXPECT_EQ(Offers().isTurnOffLoopBundle, turnedOff) << state;
        EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::RemoteConfigTurnOffLoopBundleKey), turnedOff ? 1 : 0) << state;
        EXPECT_EQ(Offers().milestoneAndWelcomeState, storedState) << state;
        EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::RemoteConfigMilestoneAndWelcomeStateKey), storedState) << state;
        EXPECT_EQ(properties, property ? std::vector<std::string>{property} : std::vector<std::string>{}) << state;
    }
}

TEST_F(OlderOffersTest, TheRemoveAdsOfferStartsOnceAdsAreRemovedAndTheWelcomeOfferWaitsForIt)
{
    const ShopItemData removeAds = Offer("adsoffer599a", Day, 5);
    const ShopItemData welcome = Offer("bundle_welcome", 2 * Day);
    catalogue = {Offer("coins240", 0), removeAds, welcome};
    // Level 10 is past the offer's gate of 5, so only the ads still being shown hold it back.
    ReachLevel(player, 10);

    EXPECT_FALSE(Offers().IsAlreadyShowRemoveAdsBundle());
    EXPECT_FALSE(Offers().IsDoneShowRemoveAdsBundle()) << "ads still shown: it does not start";
    EXPECT_FALSE(Started(removeAds));

    GameSettings::IS_REMOVED_AD = true;
    // The question itself starts the offer and still answers false; it turns true only after the
    // window and the pause behind it.
    EXPECT_FALSE(Offers().IsDoneShowRemoveAdsBundle()) << "it starts now and runs";
    EXPECT_TRUE(Started(removeAds));
    EXPECT_TRUE(Offers().IsAlreadyShowRemoveAdsBundle());
    EXPECT_TRUE(Offers().isFirstTimeShowLoopBundle) << "the first time through the gate";
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::IsFirstTimeShowLoopBundleKey), 1);
    // The window is a day and the pause 12 hours. One minute before those 36 hours are over the
    // answer is still false, and the 60 seconds further down complete them.
    Skip(Day + 12 * Hour - 60);
    EXPECT_FALSE(Offers().IsDoneShowRemoveAdsBundle()) << "its pause after it is not over";
    // The flag marks only the first pass through the gate; this later question has put it back.
    EXPECT_FALSE(Offers().isFirstTimeShowLoopBundle);
    Skip(60);
    EXPECT_TRUE(Offers().IsDoneShowRemoveAdsBundle());
    EXPECT_FALSE(Started(welcome)) << "the welcome offer waits for its state";

    // With the welcome and milestone offers on and no loop bundle shown yet, the welcome offer comes first.
    Offers().milestoneAndWelcomeState = 2;
    // The same question that was true above now starts the welcome offer, and stays false until
    // that offer's 2 days and 12 hours are over.
    EXPECT_FALSE(Offers().IsDoneShowRemoveAdsBundle());
    EXPECT_TRUE(Started(welcome));
    EXPECT_EQ(announced, 1);
    Skip(2 * Day + 12 * Hour - 60);
    EXPECT_TRUE(Offers().IsShowingWelcomeBundle()) << "still in its pause";
    Skip(60);
    EXPECT_FALSE(Offers().IsShowingWelcomeBundle());
    EXPECT_TRUE(Offers().IsDoneShowRemoveAdsBundle());
    EXPECT_EQ(announced, 1) << "a welcome offer starts once";

    // With no remove-ads offer in the catalogue the answer is false, so a missing offer does not
    // count as one that is done.
    catalogue = {welcome};
    EXPECT_FALSE(Offers().IsDoneShowRemoveAdsBundle()) << "without a remove-ads offer";
}

TEST_F(OlderOffersTest, MilestoneOffersComeAtTheirLevelsAndOnceMoreAWeekAfter)
{
    const ShopItemData first = Offer("offer_ms_100", Day);
    ShopItemData third = Offer("offer_ms_1000", Day);
    catalogue = {first, Offer("offer_ms_500", Day), third, Offer("other_ms", Day)};
    // Order ranks the milestones. The last entry shares Order 1 with the first offer but has a
    // differently built name, and offer_ms_100 still has to be the one chosen.
    catalogue[1].Order = 2;
    catalogue[0].Order = 1;
    catalogue[2].Order = third.Order = 3;
    catalogue[3].Order = 1;

    ReachLevel(player, 100);
    EXPECT_FALSE(Offers().IsShowMilestoneOffer()) << "off while the state is 0";
    Offers().milestoneAndWelcomeState = 3;
    EXPECT_TRUE(Offers().IsShowMilestoneOffer());
    EXPECT_TRUE(Started(first));
    EXPECT_EQ(Offers().currentLevelMilestone, 100);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::CurrentLevelShowedMilestoneOffer), 100);
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::NameShowedMilestoneOffer), "offer_ms_100");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::NumberShowedMilestoneOffer), 1);
    EXPECT_EQ(announced, 1);

    EXPECT_FALSE(Offers().IsShowMilestoneOffer()) << "the same level is handled once";
    // The second showing waits for the day of the window and seven days more. A minute short of
    // those eight days nothing comes.
    Skip(Day + 7 * Day - 60);
    EXPECT_FALSE(Offers().IsShowMilestoneOffer());
    Skip(60);
    EXPECT_TRUE(Offers().IsShowMilestoneOffer()) << "the second showing";
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::NumberShowedMilestoneOffer), 2);
    // Nine days are longer than the wait that brought the second showing, so it is the count of 2
    // that stops a third.
    Skip(9 * Day);
    EXPECT_FALSE(Offers().IsShowMilestoneOffer()) << "no third";
    EXPECT_EQ(announced, 2);

    // The third offer comes at level 1500 although its name says 1000, so the number in the name
    // does not decide the level.
    ReachLevel(player, 1500);
    EXPECT_TRUE(Offers().IsShowMilestoneOffer()) << "1500 is the third milestone";
    EXPECT_TRUE(Started(third));
    ReachLevel(player, 1501);
    EXPECT_FALSE(Offers().IsShowMilestoneOffer());
}

TEST_F(OlderOffersTest, FirstGenerationLoopBundlesRotateWithinTheTierAndABuyRaisesIt)
{
    // The remove-ads offer takes position 0, so the loop bundles with index 1 and 2 also stand at
    // positions 1 and 2. The purchase below relies on this when it reads catalogue[firstIndex].
    catalogue = {Offer("adsoffer599a", Day), LoopBundle(1), LoopBundle(2), LoopBundle(3, 2)};
    catalogue.back().Name = "loop_tier2";
    ReachLevel(player, 10);
    UserProfile::Instance()->Tier() = 1;
    GameSettings::IS_REMOVED_AD = true;
    EXPECT_FALSE(Offers().IsShowLoopBundle()) << "the first time through the remove-ads gate";
    // Two days cover the remove-ads offer's window of a day and its pause of 12 hours, so from
    // here on that gate is open.
    Skip(2 * Day);
    EXPECT_FALSE(Offers().IsShowLoopBundle()) << "never shown: the last show counts as now";

    const DateTime now = Time::Now();
    // Four days since the last show are enough for a new one, and three days since the tier's
    // first show stay clear of the two weeks after which the tier falls back.
    Preferences::SetString(PlayerPrefKey::TimeLoopBundleShowKey, now.AddDays(-4).ToString());
    Preferences::SetString(PlayerPrefKey::TimeShowFirstBundleOfTierKey, now.AddDays(-3).ToString());
    ASSERT_TRUE(Offers().IsShowLoopBundle());
    // Either bundle of the tier may come first, so the checks below work from the index found
    // here.
    const int firstIndex = Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive);
    ASSERT_TRUE(firstIndex == 1 || firstIndex == 2) << "a bundle of the player's tier";
    // The list of shown bundles is text with a dash after each index, so after one show it is "1-"
    // or "2-".
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::IndexLoopBundleShowed), std::to_string(firstIndex) + "-");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::TimeIntervalLoopBundleKey), GameSettings::TIME_INTERVAL_LOOP_BUNDLE);
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::TimeShowFirstBundleOfTierKey), now.AddDays(-3).ToString());
    EXPECT_EQ(announced, 1);

    Skip(4 * Day - 60);
    EXPECT_FALSE(Offers().IsShowLoopBundle()) << "within its interval and the time between two";
    Skip(60);
    ASSERT_TRUE(Offers().IsShowLoopBundle());
    const int secondIndex = Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive);
    // The index is 1 or 2, so 3 - firstIndex is the other one: 2 after 1, and 1 after 2.
    EXPECT_EQ(secondIndex, 3 - firstIndex) << "not the one already shown";
    Skip(4 * Day);
    ASSERT_TRUE(Offers().IsShowLoopBundle()) << "below level 50 the shown list keeps only its last entry";
    // With both bundles shown, the list is cut to its last entry, secondIndex, which leaves only
    // firstIndex free to come again.
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive), firstIndex);

    // Bought: the tier goes up, capped, and the rotation starts again.
    const ShopItemData bought = catalogue[firstIndex];
    Offers().OnPurchaseSucceededV1(bought.SKU);
    EXPECT_EQ(UserProfile::Instance()->Tier(), 2);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::IsPurchasedLoopBundleKey), 1);
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive), 0);
    // The list and the date of the tier's first show are removed and not emptied, so the new tier
    // starts as if nothing had been shown.
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefKey::IndexLoopBundleShowed));
    EXPECT_FALSE(Preferences::HasKey(PlayerPrefKey::TimeShowFirstBundleOfTierKey));
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::TimeIntervalLoopBundleKey), 0);
    UserProfile::Instance()->Tier() = GameSettings::MAX_USER_TIER;
    Offers().OnPurchaseSucceededV1(bought.SKU);
    EXPECT_EQ(UserProfile::Instance()->Tier(), GameSettings::MAX_USER_TIER);

    // Undoes the cap check above. Tier 2 holds a single loop bundle, so the index expected below
    // is certain.
    UserProfile::Instance()->Tier() = 2;
    // Two days are enough after a purchase, where the unbought bundles above took four.
    Skip(2 * Day);
    ASSERT_TRUE(Offers().IsShowLoopBundle());
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::IndexLoopBundleActive), 3) << "the second tier's bundle";

    // Nothing bought for over two weeks since the tier's first show: back to the first tier.
    Preferences::SetString(PlayerPrefKey::TimeShowFirstBundleOfTierKey, Time::Now().AddDays(-15).ToString());
    Skip(4 * Day);
    ASSERT_TRUE(Offers().IsShowLoopBundle());
    EXPECT_EQ(UserProfile::Instance()->Tier(), 1);
    // The two weeks are counted for each tier, so falling back to the first tier starts them
    // afresh. The times are compared as text, and the clock has not been moved since the show.
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::TimeShowFirstBundleOfTierKey), Time::Now().ToString());
}

TEST_F(OlderOffersTest, TheOlderPurchaseHandlerEndsTheMilestoneOfferAndTheRemoveAdsSale)
{
    ShopItemData milestone = Offer("offer_ms_100", Day);
    // The handler is given only a SKU, so the two offers need different ones to be told apart.
    milestone.SKU = "store.ms";
    ShopItemData sale = Offer("removeadssale", Day);
    sale.SKU = "store.sale";
    catalogue = {milestone, sale};
    // Written by hand as the state of a milestone offer shown once, so that no level or waiting is
    // needed to get there.
    Preferences::SetString(PlayerPrefKey::NameShowedMilestoneOffer, milestone.Name);
    Preferences::SetInt(PlayerPrefKey::NumberShowedMilestoneOffer, 1);

    Offers().OnPurchaseSucceededV1("store.other");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::NumberShowedMilestoneOffer), 1);
    Offers().OnPurchaseSucceededV1("store.ms");
    // A count of 2 is the one after which no further showing comes, so buying the offer uses up
    // its second showing.
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::NumberShowedMilestoneOffer), 2);
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::NameShowedMilestoneOffer), "");
    Offers().OnPurchaseSucceededV1("store.sale");
    EXPECT_EQ(Preferences::GetInt(PlayerPrefKey::DontShowRemoveAdsSale299), 1);
}

TEST_F(OlderOffersTest, TheFirstGenerationLoopAndClubTestsHoldOnlyWithinTheirWindow)
{
    using namespace ShopItemRules;
    ReachLevel(player, 10);
    ShopItemData loop = LoopBundle(2);
    // The gate of 9 lies just below the player's level of 10; further down a gate of 10 is already
    // too high.
    loop.Rules = BundleRule{{.ValueInt = 9}};
    ShopItemData club = Offer("club", Day, 50);
    club.Special = true;
    EXPECT_FALSE(IsLoopBundleActive(loop, 2)) << "never started";
    EXPECT_FALSE(IsClubOffer(club, 10)) << "never started";

    // Starts both windows now, stored by name. The altered copies below keep their names and so
    // share these start times, which leaves the one changed field as the reason for each false.
    SaveTimeStartBundle(loop);
    SaveTimeStartBundle(club);
    EXPECT_TRUE(IsLoopBundleActive(loop, 2));
    EXPECT_FALSE(IsLoopBundleActive(loop, 3)) << "another index";
    ShopItemData gated = loop;
    gated.Rules = BundleRule{{.ValueInt = 10}};
    EXPECT_FALSE(IsLoopBundleActive(gated, 2)) << "the gate must lie below the highest level";
    ShopItemData ungated = loop;
    ungated.Rules.reset();
    EXPECT_FALSE(IsLoopBundleActive(ungated, 2));

    EXPECT_TRUE(IsClubOffer(club, 10)) << "asked at the highest level, whatever its gate";
    EXPECT_FALSE(IsClubOffer(club, 9));
    ShopItemData plain = club;
    plain.Special = false;
    EXPECT_FALSE(IsClubOffer(plain, 10));

    Skip(Day + 1);
    EXPECT_FALSE(IsLoopBundleActive(loop, 2)) << "its window is over";
    EXPECT_FALSE(IsClubOffer(club, 10)) << "its window is over";

    // Opens the window again, so that only the mark of the purchase can make the last check false.
    SaveTimeStartBundle(club);
    Preferences::SetInt(OwnPrefix + club.Name, 1);
    EXPECT_FALSE(IsClubOffer(club, 10)) << "bought";
}

} // namespace
} // namespace quorvel
