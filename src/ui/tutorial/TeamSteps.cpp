// The tutorial's steps of team play: the home screen's team button, a team chat's hint-request button and a request
// bubble's help button. Each points at its button and ends when the player taps it, and the button still does what it
// always does.

#include "engine/widgets/Button.h"
#include "game/WorldLayout.h"
#include "ui/tutorial/BoxTutorial.h"
#include "ui/tutorial/TutorialManager.h"
#include "ui/tutorial/UIPanelTutorial.h"

namespace quorvel {

namespace {

constexpr Vec2 TeamBoxSize{860, 300};
/// From the button's middle to the box's, in the panel's units.
constexpr float BoxAbove = 450;
/// Between the down arrow's tip and the button's top, in the panel's units.
constexpr float ArrowGap = 12;

void TrackDone(TeamTutorialStep step)
{
    switch (step) {
    case TeamTutorialStep::Step1: return Port<TeamUiPort>().TryTrackTutorialDynamicStep_introduce_team();
    case TeamTutorialStep::Step2: return Port<TeamUiPort>().TryTrackTutorialDynamicStep_introduce_hint_request();
    case TeamTutorialStep::Step3: return Port<TeamUiPort>().TryTrackTutorialDynamicStep_introduce_give_help();
    case TeamTutorialStep::None: return;
    }
}

} // namespace

std::string TutorialManager::GetTeamTutorialContent(TeamTutorialStep step)
{
    switch (step) {
    case TeamTutorialStep::Step1: return "Join a TEAM to connect with others and get FREE hints!";
    case TeamTutorialStep::Step2: return "Ask your team to help you get a FREE hint";
    case TeamTutorialStep::Step3: return "Earn a COIN each time you help a teammate";
    case TeamTutorialStep::None: break;
    }
    return "";
}

void TutorialManager::SetupTeamTutorialStep(TeamTutorialStep tutorialStep, SceneObject& go)
{
    if (tutorialStep == TeamTutorialStep::None || currentTeamStep != TeamTutorialStep::None)
        return;
    currentTeamStep = tutorialStep;
    SetupButtonTutorial(go, tutorialStep);
}

void TutorialManager::SetupTutorialStep1_IntroduceTeam(SceneObject& buttonObj)
{
    SetupTeamTutorialStep(TeamTutorialStep::Step1, buttonObj);
}

void TutorialManager::SetupTutorialStep2_IntroduceHintRequest(SceneObject& buttonObj)
{
    SetupTeamTutorialStep(TeamTutorialStep::Step2, buttonObj);
}

void TutorialManager::SetupTutorialStep3_IntroduceGiveHelp(SceneObject& buttonObj)
{
    SetupTeamTutorialStep(TeamTutorialStep::Step3, buttonObj);
}

void TutorialManager::SetupButtonTutorial(SceneObject& buttonObj, TeamTutorialStep step)
{
    if (!buttonObj.IsActive())
        return;
    currentTeamTutorialBtn = buttonObj;
    OpenPanelTutorial();

    // The panel covers the screen, so its units run from the screen's middle.
    const Rect button = buttonObj.WorldRect();
    const Vec2 centre = (button.Center() - Panel().Object().WorldRect().Center()) / WorldLayout::UnitsPerCanvasUnit;
    teamSpotlight.Lift(buttonObj, Spotlight::Touch::Unchanged);
    // Above the button, unless that would leave the screen: then below it, with the arrow pointing up.
    const float room = Panel().Object().LocalRect().Height() / 2 - TeamBoxSize.y / 2;
    const bool isAbove = centre.y + BoxAbove <= room;
    Panel().BoxTutorialInstance->SetContentBox(isAbove ? centre.y + BoxAbove : centre.y - BoxAbove, TeamBoxSize,
                                               GetTeamTutorialContent(step), false, 0);
    const float gap = ArrowGap * WorldLayout::UnitsPerCanvasUnit;
    SceneObject& arrow = isAbove ? GetDownArrow() : GetUpArrow();
    teamSpotlight.Point(arrow, {button.Center().x, isAbove ? button.max.y + gap : button.min.y - gap});
    // While it points at a button that the player must press, the arrow is known as every first-time pointer is.
    teamSpotlight.OnClear([arrow = Ref(arrow), name = arrow.Name()] {
        if (arrow)
            arrow->SetName(name);
    });
    arrow.SetName("PointerArrow");

    teamButtonTap.emplace();
    if (const Ref<Button> tapped = buttonObj.Get<Button>())
        tapped->OnClick.Add(*teamButtonTap, [this, step, go = Ref(buttonObj)] {
            if (currentTeamStep != step || !go)
                return;
            ResetTeamTutorialStep(step, *go);
            Port<TeamUiPort>().AddDoneTutorialStep(step);
        });
}

void TutorialManager::ResetTeamTutorialStep(TeamTutorialStep step, SceneObject& go)
{
    switch (step) {
    case TeamTutorialStep::Step1: return ResetTutorialStep1_IntroduceTeam(go);
    case TeamTutorialStep::Step2: return ResetTutorialStep2_IntroduceHintRequest(go);
    case TeamTutorialStep::Step3: return ResetTutorialStep3_IntroduceGiveHelp(go);
    case TeamTutorialStep::None: return;
    }
}

void TutorialManager::ResetTutorialStep1_IntroduceTeam(SceneObject&)
{
    currentTeamStep = TeamTutorialStep::None;
    CloseButtonTutorial();
    TrackDone(TeamTutorialStep::Step1);
}

void TutorialManager::ResetTutorialStep2_IntroduceHintRequest(SceneObject&)
{
    currentTeamStep = TeamTutorialStep::None;
    CloseButtonTutorial();
    TrackDone(TeamTutorialStep::Step2);
}

void TutorialManager::ResetTutorialStep3_IntroduceGiveHelp(SceneObject&)
{
    currentTeamStep = TeamTutorialStep::None;
    CloseButtonTutorial();
    TrackDone(TeamTutorialStep::Step3);
}

void TutorialManager::CloseAndResetTeamTutorial()
{
    currentTeamStep = TeamTutorialStep::None;
    CloseButtonTutorial();
}

void TutorialManager::CloseButtonTutorial()
{
    const bool wasShown = bool(std::exchange(currentTeamTutorialBtn, {}));
    // Not from inside the handler's own call: the event lets a handler be removed while it runs.
    teamButtonTap.reset();
    teamSpotlight.Clear();
    if (wasShown)
        ClosePanelTutorial(false);
}

} // namespace quorvel
