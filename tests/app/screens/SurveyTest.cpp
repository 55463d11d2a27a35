/*
 * Checks when the survey button can be tapped, how play days are stored and what the survey popup
 * opens. SurveyInvitation supplies the qualifying state, and its Apply announces the fetch that
 * makes the game look at that state. The tests then act through the fixture's player and device
 * and read the stored days, the opened pages and the reported taps.
 */
#include "app/screens/ScreenTest.h"
#include "app/screens/SurveyInvitation.h"
#include "game/GameSettings.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using Survey = ScreenTest;

TEST_F(Survey, EveryConditionAloneHidesTheButtonAndOnlyItsFirstShowingIsReported)
{
    int reports = 0;
    GameE().OnShowSurveyBtn.Add(owner, [&] { ++reports; });
    const std::pair<const char*, void (*)(SurveyInvitation&)> shortfalls[] = {
        {"level 299", [](auto& past) { past.Level = 299; }},
        {"not fetched", [](auto& past) { past.IsFetched = false; }},
        {"turned off", [](auto& past) { past.TurnedOff = 1; }},
        {"a day too old", [](auto& past) { past.DaysAgo.back() = 30; }},
        {"a product that is gone", [](auto& past) { past.Purchases = "tiny-01/02/2027;gone-01/03/2027;"; }},
    };
    for (const auto& [name, fallShort] : shortfalls) {
        SCOPED_TRACE(name);
        SurveyInvitation lacking;
        fallShort(lacking);
        lacking.Apply();
        EXPECT_FALSE(CanTap("Survey"));
        // A full invitation ends each round and must bring the button back, so from the second
        // round on a shortfall is seen to hide a button that was showing.
        SurveyInvitation().Apply();
        EXPECT_TRUE(CanTap("Survey"));
    }
    // The button comes up in all five rounds, yet it is reported once.
    EXPECT_EQ(reports, 1);
}

TEST_F(Survey, ADayIsRecordedOnceAtPauseOrQuit)
{
    // The second trip to the background falls on the same day and must add no second entry.
    for (int i = 0; i < 2; ++i) {
        device.SetBackground(true);
        device.SetBackground(false);
    }
    EXPECT_EQ(Preferences::GetString("UserSurvey"), "01/05/2027;");
    device.SkipDays(1);
    device.Launch();
    EXPECT_EQ(Preferences::GetString("UserSurvey"), "01/05/2027;01/06/2027;");
}

TEST_F(Survey, OnlyOkOpensThePage)
{
    // Kept as a local for the whole test, since the configuration handler reads the address
    // through this object.
    SurveyInvitation invitation;
    invitation.Apply();
    player.Tap("Survey");
    player.Expect("more enjoyable in 2027");
    player.Tap("Later");
    device.Wait(0.5f);
    player.Tap("Survey");
    player.Tap("OK");
    EXPECT_THAT(browser->Opened, ElementsAre(GameSettings::USER_SURVEY_URL));
    EXPECT_THAT(taps, ElementsAre("btn_user_survey", "btn_user_survey_later", "btn_user_survey", "btn_user_survey_ok"));
}

TEST_F(Survey, ARemoteAddressThatIsNoWebPageIsNotOpened)
{
    SurveyInvitation invitation;
    invitation.Address = "file:///etc/passwd";
    invitation.Apply();
    player.Tap("Survey");
    player.Tap("OK");
    EXPECT_THAT(browser->Opened, testing::IsEmpty());
}

} // namespace
} // namespace quorvel
