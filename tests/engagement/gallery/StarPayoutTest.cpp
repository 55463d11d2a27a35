/*
 * Turns collected stars into picture unlocks and coins, and checks the result in the profile. Each
 * case writes a gallery state, asks for a plan of flights, then applies their payments one by one
 * through Land or together through Settle. The profile is a single shared instance, so coins are
 * compared with a balance read beforehand.
 */
#include "engagement/gallery/StarPayout.h"

#include "game/profile/UserProfile.h"
#include "support/driver/GameTest.h"

namespace quorvel {
namespace {

class StarPayoutTest : public GameTest {
protected:
    StarPayoutTest() { device.Wait(5); }

    UserProfile& Profile() { return *UserProfile::Instance(); }
    void Keep(int stars, int picture)
    {
        Profile().NumberStarCollection() = stars;
        Profile().CurrentPictureCollection() = picture;
        Profile().IndexImgCollection().clear();
    }

    StarPayout payout;
};

TEST_F(StarPayoutTest, TheFirstStarUnlocksAndTheRestGoToTheNextPicture)
{
    // The first of three new stars makes five and unlocks picture 0; the other two count towards
    // picture 1. The stored 8 is 2 * 4 + 0, from Plan's second argument and the picture.
    Keep(4, 0);
    const int coins = Profile().Coin();
    const auto flights = payout.Plan(Profile(), 2, 3);
    ASSERT_EQ(flights.size(), 3u);
    EXPECT_TRUE(flights[0].unlocks);
    EXPECT_FALSE(flights[1].unlocks);
    EXPECT_TRUE(flights[1].afterUnlock);
    EXPECT_EQ(flights[2].picture, 1);

    for (const StarFlight& flight : flights)
        payout.Land(flight.payment);
    EXPECT_EQ(Profile().CurrentPictureCollection(), 1);
    EXPECT_EQ(Profile().NumberStarCollection(), 2);
    EXPECT_EQ(Profile().IndexImgCollection(), std::vector{8});
    EXPECT_EQ(Profile().Coin(), coins);
    payout.Land(flights[0].prize);
    EXPECT_EQ(Profile().Coin(), coins + 25);
}

TEST_F(StarPayoutTest, EachPaymentIsMadeOnceWhicheverComesFirst)
{
    // The twentieth star unlocks picture 3 for 500 coins. No picture follows, so the other two
    // stars pay 5 coins each, 510 in all.
    Keep(19, 3);
    const int coins = Profile().Coin();
    const auto flights = payout.Plan(Profile(), 0, 3);
    payout.Land(flights[0].payment);
    payout.Settle();
    // Flights that land after the gallery was left change nothing.
    for (const StarFlight& flight : flights) {
        payout.Land(flight.payment);
        payout.Land(flight.prize);
    }
    payout.Settle();
    EXPECT_EQ(Profile().CurrentPictureCollection(), 4);
    EXPECT_EQ(Profile().Coin(), coins + 500 + 2 * 5);
    EXPECT_EQ(Profile().IndexImgCollection(), std::vector{3});
}

TEST_F(StarPayoutTest, AFinishedMonthPaysCoinsForEveryStar)
{
    Keep(0, 4);
    const int coins = Profile().Coin();
    const auto flights = payout.Plan(Profile(), 0, 3);
    EXPECT_EQ(std::ranges::count(flights, StarFlight::Kind::ToCoins, &StarFlight::kind), 3);
    payout.Settle();
    EXPECT_EQ(Profile().Coin(), coins + 15);
    EXPECT_EQ(Profile().CurrentPictureCollection(), 4);
}

} // namespace
} // namespace quorvel
