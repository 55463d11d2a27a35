/*
 * Checks which test cell a player gets from remote configuration, and what is stored, shown and
 * reported because of it. The fixture answers each configuration key from a map and turns each
 * tracking event into one line of text, so a test fills the map, triggers the manager and compares
 * the lines. The popup queue is part of the path, since the gift waits there for its turn.
 */
#include "engagement/notifications/PermissionTrackingManager.h"
#include "engagement/notifications/PopupNativeFake.h"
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
        // The listeners are added after the start, so the reports hold only what a test itself
        // causes.
        device.Wait(5);
        ServiceE().FBGetRemoteConfigData.Add(owner, [this](const auto& key) {
            const auto found = remote.find(std::string(key));
            // A key that is not in the map is answered with an empty text, so a test lists only
            // the keys it cares about.
            return IConfigValue::Of(found == remote.end() ? "" : found->second);
        });
        GameE().PermissionTrackingiOS14.Add(owner, [this](int group, const auto& variant, const auto& action) {
            // Group, variant and action with a blank between them. The group is written as a
            // number, so Group1 appears as 0.
            reports.push_back(fmt::format("{} {} {}", group, variant, action));
        });
    }

    static PermissionTrackingManager& Manager() { return *PermissionTrackingManager::Instance(); }

    // Read at the moment a key is asked for, so a test may fill it after the fixture is built.
    std::map<std::string, std::string> remote;
    std::vector<std::string> reports;
};

TEST_F(PermissionTrackingTest, ANewPlayerTakesTheNewPlayersCellOnce)
{
    // The keys for existing players hold other values on purpose: taking the wrong pair would give
    // condition A.
    remote = {{"abtesting_new_user_group", "0"},
              {"abtesting_new_user_condition", "B"},
              {"abtesting_existing_user_group", "2"},
              {"abtesting_existing_user_condition", "A"}};
    Manager().HandleFetchedRemoteConfigDone();
    EXPECT_EQ(Manager().Group(), ABTestingGroup::Group1);
    EXPECT_EQ(Manager().Condition(), "B");
    // The fallback is 1, so a 0 proves that the flag was really written.
    EXPECT_EQ(Preferences::GetInt("IsNewUser", 1), 0);
    EXPECT_EQ(Preferences::GetString("CurrentVariantABTesting"), "B");

    // Its gift asks first, through the popup queue: after the flow that holds it, and until the question's answer.
    SequenceFunctionMgr& queue = *SequenceFunctionMgr::Instance();
    // Occupies the queue, so the gift has to wait behind it.
    queue.OpenFunction(SeqFuncType::RateGame);
    Manager().HandleLoadRewardFirstTime();
    device.Wait(1);
    // Already stored while the gift is still waiting, although nothing has been shown or reported
    // yet.
    EXPECT_EQ(Preferences::GetInt("IsFirstTimeShowCodition"), 1);
    EXPECT_FALSE(Sight().Shows("three times the coins"));
    EXPECT_THAT(reports, testing::IsEmpty());
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::RateGame);
    device.Wait(1);
    player.Expect("three times the coins");
    EXPECT_TRUE(queue.IsRunningFunc(SeqFuncType::FirstTimeReward));
    EXPECT_THAT(reports, testing::ElementsAre("0 B Impression_gift1"));
    // Turning down the question leads on to the smaller reward, and only after that is the queue
    // free again.
    player.Tap("NoThanks");
    player.Tap("TakeLess");
    device.Wait(1);
    EXPECT_TRUE(queue.IsRunningFunc(SeqFuncType::NONE));
}

TEST_F(PermissionTrackingTest, TheCellIsTakenWhenTheRemoteConfigurationArrives)
{
    remote = {{"abtesting_new_user_group", "0"}, {"abtesting_new_user_condition", "B"}};
    // No value means that no cell was taken yet. An empty text is different: a cell was taken, but
    // without a condition.
    EXPECT_EQ(Manager().Condition(), std::nullopt);
    ServiceE().OnRemoteConfigFetched();
    EXPECT_EQ(Manager().Condition(), "B");
    EXPECT_EQ(Preferences::GetInt("IsGetConfigDone"), 1);
}

TEST_F(PermissionTrackingTest, AGroupThatIsNoNumberIsTheFirst)
{
    // Points already earned make this an existing player, so the other pair of keys is read.
    UserProfile::Instance()->SetBrilliancePoint(40);
    remote = {{"abtesting_existing_user_group", "two"}};
    Manager().HandleFetchedRemoteConfigDone();
    EXPECT_EQ(Manager().Group(), ABTestingGroup::Group1);
    EXPECT_EQ(Manager().Condition(), "");
    Manager().TrackingAction(ActionTrackingPermission::click_agreesoft1);
    // The two blanks in a row are the empty condition between group and action.
    EXPECT_THAT(reports, testing::ElementsAre("0  click_agreesoft1"));
}

// Either stand-in of the system's message shows the texts it is given; OK is the player's consent and Cancel is not,
// and each puts it away.
TEST_F(PermissionTrackingTest, TheStandInsOfTheSystemsMessageTakeTheirTextsAndReportTheAnswer)
{
    using namespace PopupNativeFakeContent;
    remote = {{"abtesting_new_user_group", "0"}, {"abtesting_new_user_condition", "A"}};
    Manager().HandleFetchedRemoteConfigDone();

    // Showing this form is itself reported, as Impression_native; the custom form below reports
    // only the answer.
    Manager().SetupInfoFakeNativePopup(Group1A::Title, Group1A::Description, Group1A::TextOk, Group1A::TextCancel);
    device.Wait(1);
    player.Expect(Group1A::Title);
    player.Expect(Group1A::Description);
    player.Expect(Group1A::TextCancel);
    player.Tap(Group1A::TextOk);
    device.Wait(1);
    player.ExpectNo(Group1A::Description);
    EXPECT_EQ(Preferences::GetInt("IsAgreePT"), 1);
    EXPECT_THAT(reports, testing::ElementsAre("0 A Impression_native", "0 A click_agreesoft1"));

    reports.clear();
    // Undoes the consent just given, since otherwise the check after Cancel would see the old 1.
    Preferences::SetInt("IsAgreePT", 0);
    Manager().SetupInfoFakeNativeCustomPopup(Group2A::Description1, Group2A::Description2, Group2A::Description3,
                                             Group2A::TextOk, Group2A::TextCancel);
    device.Wait(1);
    for (const char* text : {Group2A::Description1, Group2A::Description2, Group2A::Description3, Group2A::TextOk})
        player.Expect(text);
    player.Tap(Group2A::TextCancel);
    device.Wait(1);
    player.ExpectNo(Group2A::Description2);
    EXPECT_EQ(Preferences::GetInt("IsAgreePT"), 0);
    EXPECT_THAT(reports, testing::ElementsAre("0 A click_notagreesoft1"));

    // Made once and kept: shown again with other texts.
    Manager().SetupInfoFakeNativePopup("Once more", Group1A::Description, Group1A::TextOk, Group1A::TextCancel);
    device.Wait(1);
    player.Expect("Once more");
    player.ExpectNo(Group1A::Title);
}

} // namespace
} // namespace quorvel
