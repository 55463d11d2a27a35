/*
 * Runs the team lessons of TutorialManager against a fake team port. A test hands a lesson the
 * Settings button, ends it by a tap on that button or by CloseAndResetTeamTutorial, and then reads
 * the manager's current step, the screen and what the fake recorded. A step stays current until
 * one of these ends it, even when nothing of it shows.
 */
#include "support/driver/GameTest.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"
#include "ui/ports/TeamUiPort.h"
#include "ui/tutorial/TutorialManager.h"

namespace quorvel {
namespace {

/// Team play as far as the tutorial sees it.
struct FakeTeams : Lifetime, TeamUiPort {
    void AddDoneTutorialStep(TeamTutorialStep step) override { done.push_back(step); }
    void TryTrackTutorialDynamicStep_introduce_team() override { ++tracked; }

    std::vector<TeamTutorialStep> done;
    int tracked = 0;
};

class TeamTutorialTest : public GameTest {
protected:
    TeamTutorialTest()
    {
        // The game runs for its first five seconds without the fake, which is bound only
        // afterwards.
        device.Wait(5);
        Bind<TeamUiPort>(teams);
    }

    static TutorialManager& Tutorial() { return *TutorialManager::Instance(); }
    // The button must be in sight at the call. The reference is to the scene object itself, so a
    // test can hide it and show it again.
    static SceneObject& Button(std::string_view name) { return *Sight().Find(name).value().Object; }

    FakeTeams teams;
};

TEST_F(TeamTutorialTest, ALessonEndsWithATapOnItsButtonWhichStillDoesItsWork)
{
    Tutorial().SetupTutorialStep1_IntroduceTeam(Button("Settings"));
    player.Expect("Join a TEAM to connect with others");
    // Another lesson waits for this one's end, and is dropped.
    Tutorial().SetupTutorialStep2_IntroduceHintRequest(Button("Settings"));
    EXPECT_EQ(Tutorial().CurrentTeamTutorialStep(), TeamTutorialStep::Step1);

    player.Tap("Settings");
    device.Wait(1);
    EXPECT_EQ(Tutorial().CurrentTeamTutorialStep(), TeamTutorialStep::None);
    // Step1 alone in the record shows that the second lesson asked for above did not run after the
    // first.
    EXPECT_THAT(teams.done, testing::ElementsAre(TeamTutorialStep::Step1));
    EXPECT_EQ(teams.tracked, 1);
    player.ExpectNo("Join a TEAM");
    EXPECT_TRUE(UIWrapper::IsUIOpening(UIType::Setting));

    // The button's lesson handler went with the lesson.
    UIWrapper::CloseUI(UIType::Setting);
    device.Wait(1);
    player.Tap("Settings");
    EXPECT_EQ(teams.done.size(), 1u);
}

TEST_F(TeamTutorialTest, AHiddenButtonGetsNoLessonUntilTheStepIsClosed)
{
    SceneObject& settings = Button("Settings");
    settings.SetActive(false);
    Tutorial().SetupTeamTutorialStep(TeamTutorialStep::Step3, settings);
    device.Wait(1);
    player.ExpectNo("Earn a COIN");
    // The step is current though its text is absent, so the current step alone does not tell
    // whether a lesson is visible.
    EXPECT_EQ(Tutorial().CurrentTeamTutorialStep(), TeamTutorialStep::Step3);

    Tutorial().CloseAndResetTeamTutorial();
    EXPECT_EQ(Tutorial().CurrentTeamTutorialStep(), TeamTutorialStep::None);
    settings.SetActive(true);
    Tutorial().SetupTutorialStep1_IntroduceTeam(settings);
    player.Expect("Join a TEAM");
    // As when team play loses its connection while the lesson shows.
    Tutorial().CloseAndResetTeamTutorial();
    device.Wait(1);
    player.ExpectNo("Join a TEAM");
    player.Tap("Settings");
    // Closing is not completing: neither the two resets nor the later tap records a step.
    EXPECT_TRUE(teams.done.empty());
}

} // namespace
} // namespace quorvel
