#include "engagement/notifications/PermissionTrackingManager.h"
#include "engine/storage/Preferences.h"
#include "game/hubs/GameEvents.h"
#include "game/hubs/ServiceEvents.h"
#include "game/profile/UserProfile.h"
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "ui/framework/SequenceFunctionMgr.h"

#include <map>

namespace quorvel {
namespace {

class PermissionTrackingTest : public GameTest {
protected:
    // The test answers for remote configuration itself.
    PermissionTrackingTest() : GameTest(std::set<std::string>{"services"})
    {
        device.Wait(5);
        ServiceE().FBGetRemoteConfigData.Add(owner, [this](const auto& key) {
            const auto found = remote.find(std::string(key));
            return IConfigValue::Of(found == remote.end() ? "" : found->second);
        });
        GameE().PermissionTrackingiOS14.Add(owner, [this](int group, const auto& variant, const auto& action) {
            reports.push_back(fmt::format("{} {} {}", group, variant, action));
        });
    }

    static PermissionTrackingManager& Manager() { return *PermissionTrackingManager::Instance(); }

    std::map<std::string, std::string> remote;
    std::vector<std::string> reports;
};

TEST_F(PermissionTrackingTest, ANewPlayerTakesTheNewPlayersCellOnce)
{
    remote = {{"abtesting_new_user_group", "0"},
              {"abtesting_new_user_condition", "B"},
              {"abtesting_existing_user_group", "2"},
              {"abtesting_existing_user_condition", "A"}};
    Manager().HandleFetchedRemoteConfigDone();
    EXPECT_EQ(Manager().Group(), ABTestingGroup::Group1);
    EXPECT_EQ(Manager().Condition(), "B");
    EXPECT_EQ(Preferences::GetInt("IsNewUser", 1), 0);
    EXPECT_EQ(Preferences::GetString("CurrentVariantABTesting"), "B");

    // Its gift asks first, through the popup queue: after the flow that holds it, and until the question's answer.
    SequenceFunctionMgr& queue = *SequenceFunctionMgr::Instance();
    queue.OpenFunction(SeqFuncType::RateGame);
    Manager().HandleLoadRewardFirstTime();
    device.Wait(1);
    EXPECT_EQ(Preferences::GetInt("IsFirstTimeShowCodition"), 1);
    EXPECT_FALSE(Sight().Shows("three times the coins"));
    EXPECT_THAT(reports, testing::IsEmpty());
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::RateGame);
    device.Wait(1);
    player.Expect("three times the coins");
    EXPECT_TRUE(queue.IsRunningFunc(SeqFuncType::FirstTimeReward));
    EXPECT_THAT(reports, testing::ElementsAre("0 B Impression_gift1"));
    player.Tap("NoThanks");
    player.Tap("TakeLess");
    device.Wait(1);
    EXPECT_TRUE(queue.IsRunningFunc(SeqFuncType::NONE));
}

TEST_F(PermissionTrackingTest, TheCellIsTakenWhenTheRemoteConfigurationArrives)
{
    remote = {{"abtesting_new_user_group", "0"}, {"abtesting_new_user_condition", "B"}};
    EXPECT_EQ(Manager().Condition(), std::nullopt);
    ServiceE().OnRemoteConfigFetched();
    EXPECT_EQ(Manager().Condition(), "B");
    EXPECT_EQ(Preferences::GetInt("IsGetConfigDone"), 1);
}

TEST_F(PermissionTrackingTest, AGroupThatIsNoNumberIsTheFirst)
{
    UserProfile::Instance()->SetBrilliancePoint(40);
    remote = {{"abtesting_existing_user_group", "two"}};
    Manager().HandleFetchedRemoteConfigDone();
    EXPECT_EQ(Manager().Group(), ABTestingGroup::Group1);
    EXPECT_EQ(Manager().Condition(), "");
    Manager().TrackingAction(ActionTrackingPermission::click_agreesoft1);
    EXPECT_THAT(reports, testing::ElementsAre("0  click_agreesoft1"));
}

} // namespace
} // namespace quorvel
