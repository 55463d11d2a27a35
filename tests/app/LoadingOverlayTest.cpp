/*
 * Checks the loading overlay, which stays up while at least one reason for it is open, by looking
 * for the Play button that it covers or by asking whether its view is open.
 */
#include "support/driver/GameTest.h"
#include "ui/framework/UIWrapper.h"
#include "ui/screens/loading/UILoading.h"

namespace quorvel {
namespace {

using namespace UIWrapper;
using enum UILoadingType;
using LoadingOverlay = GameTest;

TEST_F(LoadingOverlay, StaysForEveryReasonAndGivesUpTwentySecondsAfterTheLatest)
{
    device.Wait(5);
    OpenUILoading(TEAM_FEATURE);
    OpenUILoading(ADS_MGR);
    // This reason was never opened, so closing it must not disturb the two that are.
    CloseUILoading(WA4H);
    CloseUILoading(ADS_MGR);
    EXPECT_FALSE(Sight().Find("Play"));
    CloseUILoading(TEAM_FEATURE);
    EXPECT_TRUE(Sight().Find("Play"));

    OpenUILoading(TEAM_FEATURE);
    device.Wait(15);
    OpenUILoading(ADS_MGR);
    // Now 34 seconds after the first reason but 19 after the latest; two more make 21, past the
    // limit.
    device.Wait(19);
    EXPECT_TRUE(IsUIOpening(UIType::Loading));
    device.Wait(2);
    EXPECT_FALSE(IsUIOpening(UIType::Loading));
}

TEST_F(LoadingOverlay, AReasonIsOpenOnceHoweverOftenRaisedAndOneForTheStartUpScreenIsDroppedAfterIt)
{
    device.Wait(5);
    OpenUILoading(BACKEND_LINKING, true);
    EXPECT_FALSE(IsUIOpening(UIType::Loading)) << "only while the start-up screen is up";
    CloseUILoading(BACKEND_LINKING);

    OpenUILoading(TEAM_LEAVE);
    OpenUILoading(TEAM_LEAVE);
    EXPECT_TRUE(IsUIOpening(UIType::Loading));
    CloseUILoading(TEAM_LEAVE);
    EXPECT_FALSE(IsUIOpening(UIType::Loading));
}

} // namespace
} // namespace quorvel
