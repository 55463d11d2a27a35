/*
 * Checks a count that reports milestones during the first day after the first start. The total and
 * the number of milestones passed live in preferences under "total" and "stage", which the tests
 * read back or damage on purpose. DateFirstLaunch steers the outcome: missing, the count grows
 * silently; today, milestones are reported; a day old, the count is closed.
 */
#include "services/support/FirstDayCount.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The index reported is the place in this array, so 0 stands for 100, and a stage of 3 means that
// none is left.
constexpr int Thresholds[] = {100, 200, 300};

class FirstDayCountTest : public EngineTest {
protected:
    /// Counts `amount`, and returns the milestones reported.
    std::vector<std::size_t> Add(int amount, bool canReport = true)
    {
        std::vector<std::size_t> reported;
        // The returned bool tells the count whether the report went through; on false the stage
        // stays where it was.
        count.Add(amount, [&](std::size_t milestone) {
            if (canReport)
                reported.push_back(milestone);
            return canReport;
        });
        return reported;
    }

    static int Stage() { return Preferences::GetInt("stage"); }
    static int Total() { return Preferences::GetInt("total"); }

    const FirstDayCount count{"total", "stage", Thresholds};
};

TEST_F(FirstDayCountTest, ReportsEachMilestoneOnceAndInOrderOnTheFirstDay)
{
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    EXPECT_THAT(Add(50), IsEmpty());
    // 50 + 160 = 210 passes 100 and 200 in a single call.
    EXPECT_THAT(Add(160), ElementsAre(0u, 1u)) << "two passed at once";
    EXPECT_EQ(Stage(), 2);
    EXPECT_THAT(Add(1), IsEmpty());
    EXPECT_THAT(Add(500), ElementsAre(2u));
    EXPECT_EQ(Stage(), 3);
    EXPECT_THAT(Add(500), IsEmpty());
    // 50 + 160 + 1 + 500 = 711; the last 500 came at stage 3 and was not added.
    EXPECT_EQ(Total(), 711) << "a finished count is counted no more";
}

TEST_F(FirstDayCountTest, AMilestoneThatCannotBeReportedWaitsWithTheOnesAfterIt)
{
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    EXPECT_THAT(Add(250, false), IsEmpty());
    EXPECT_EQ(Stage(), 0);
    EXPECT_EQ(Total(), 250);
    // Adding 0 leaves the total at 250 but tries the waiting milestones 100 and 200 again.
    EXPECT_THAT(Add(0), ElementsAre(0u, 1u));
    EXPECT_EQ(Stage(), 2);
}

TEST_F(FirstDayCountTest, CountsButReportsNothingWithoutAFirstStartAndStopsForGoodOnceTheDayIsOver)
{
    EXPECT_THAT(Add(250), IsEmpty());
    EXPECT_EQ(Total(), 250);
    EXPECT_EQ(Stage(), 0);

    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().AddDays(-1).ToString());
    EXPECT_THAT(Add(100), IsEmpty()) << "a day after the first start";
    EXPECT_EQ(Stage(), 3);
    // Moving the first start back to today does not reopen the count: the total stays at 250 + 100
    // = 350.
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    EXPECT_THAT(Add(100), IsEmpty());
    EXPECT_EQ(Total(), 350);
}

TEST_F(FirstDayCountTest, ADamagedStageCountsFromTheFirstMilestoneAndAFollowedTotalIsTakenAsItIs)
{
    Preferences::SetString(PlayerPrefKey::DateFirstLaunch, Time::Now().ToString());
    Preferences::SetInt("stage", -4);
    Preferences::SetInt("total", 90);
    std::vector<std::size_t> reported;
    // Reach sets the total instead of adding to it. Adding would give 90 + 120 = 210 and report
    // two milestones, not one. The stage of -4 is taken as 0.
    count.Reach(120, [&](std::size_t milestone) {
        reported.push_back(milestone);
        return true;
    });
    EXPECT_THAT(reported, ElementsAre(0u));
    EXPECT_EQ(Total(), 120);
    EXPECT_EQ(Stage(), 1);
}

} // namespace
} // namespace quorvel
