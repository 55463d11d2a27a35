/*
 * Turns the pointer's path into a word. Each frame the path is sampled in short steps; a sample on
 * a letter may add it to touchedBox or take the last one back, and the line is redrawn through the
 * selected letters. Touching a letter sets GameSettings::InputLocked to SwipeInput, which then
 * marks a swipe in progress. Lifting the finger or disabling the component leads to ResetInput,
 * which releases that lock, empties the selection and hands the word to GameCore.
 */
#include "game/wheel/SwipeInput.h"

#include "engine/input/Input.h"
#include "game/GameSettings.h"
#include "game/play/GameCore.h"
#include "game/ports/SoundPort.h"
#include "game/ports/TutorialPort.h"
#include "theme/Palette.h"

namespace quorvel {
namespace {

/// Nearer to the last letter than this, the finger draws no line of its own.
constexpr float distanceDrawNextPoints = 0.8f;
/// A stroke is felt at points this far apart, however fast it was.
constexpr float SampleSpacing = 0.1f;

bool MaySwipe()
{
    // The swipe's own lock has to pass as well, or the first letter touched would block the rest
    // of the stroke.
    return GameSettings::InputLocked == InputType::None || GameSettings::InputLocked == InputType::SwipeInput;
}

} // namespace

SwipeInput& SwipeInput::Build(SceneObject& object, TextDisplayUI& guessText)
{
    SwipeInput& input = object.Add<SwipeInput>();
    input.textDisplay = guessText;
    input.lineRenderer = object.Add<Polyline>();
    input.lineRenderer->Tint = theme::Sky;
    input.lineRenderer->Width = 0.36f;
    input.ResetLayerTutorial();
    return input;
}

void SwipeInput::OnUpdate()
{
    if (enableInput && MaySwipe() && !Pointer::Path().empty()) {
        for (const Vec2 point : Pointer::Path())
            FollowTo(point);
        DrawLine(Pointer::Path().back());
    }
    // Without this the next stroke would be sampled from where the last one ended, picking up
    // letters in between.
    if (!enableInput || !MaySwipe() || !Pointer::IsPressed())
        lastPoint.reset();

    // Only a swipe that touched a letter holds this lock, so idle frames submit nothing.
    if (enableInput && !Pointer::IsPressed() && GameSettings::InputLocked == InputType::SwipeInput) {
        Port<TutorialPort>().SetupLineTutorial(true);
        ResetInput(true);
    }
}

void SwipeInput::OnDisabled()
{
    lastPoint.reset();
    ResetInput(false);
}

void SwipeInput::FollowTo(Vec2 point)
{
    const Vec2 from = lastPoint.value_or(point);
    // A distance of 0.35 gives 1 + 3 = 4 samples, 0.0875 apart. At the start of a stroke the
    // distance is 0, and the one sample is the point itself.
    const int samples = 1 + static_cast<int>(Distance(from, point) / SampleSpacing);
    for (int sample = 1; sample <= samples; ++sample)
        Touch(Lerp(from, point, float(sample) / float(samples)));
    lastPoint = point;
}

void SwipeInput::Touch(Vec2 point)
{
    const Ref<Collider> hit = Collider::At(point, PlayableCharacter);
    if (!hit) {
        moveOut = true;
        return;
    }
    const Ref<BoxConnectComponent> letter = hit->Object().Get<BoxConnectComponent>();
    if (!letter)
        return;

    GameCore::FinishSwipe = false;
    GameSettings::InputLocked = InputType::SwipeInput;
    // After A, B and C, a return to B drops C. That clears moveOut, so resting on B does nothing
    // more, and A drops B only once the finger has left B. Reaching another letter without
    // crossing a gap sets moveOut in the last branch, and the next sample then acts on that
    // letter.
    if (moveOut && touchedBox.size() >= 2 && letter == touchedBox[touchedBox.size() - 2])
        StepBack();
    else if (moveOut && !letter->IsSelected)
        Add(*letter);
    else if (touchedBox.empty() || letter != touchedBox.back())
        moveOut = true;
}

void SwipeInput::Add(BoxConnectComponent& letter)
{
    if (touchedBox.empty())
        Port<TutorialPort>().SetupLineTutorial(false);
    moveOut = false;
    touchedBox.emplace_back(letter);
    Sound().PlaySfxSelectLetters(static_cast<int>(touchedBox.size()) - 1);
    textDisplay->SetString(Word());
    letter.IsSelected = true;
    letter.HighLight();
}

void SwipeInput::StepBack()
{
    moveOut = false;
    // Clears IsSelected along with the highlight, so the letter can be added again in the same
    // swipe.
    touchedBox.back()->Reset();
    touchedBox.pop_back();
    textDisplay->SetString(Word());
    Sound().PlaySfxDeselectLetters(static_cast<int>(touchedBox.size()) - 1);
}

void SwipeInput::DrawLine(Vec2 finger)
{
    std::vector<Vec2>& points = lineRenderer->Points;
    points.clear();
    for (const auto& letter : touchedBox)
        points.push_back(letter->Object().Position());
    if (!points.empty() && Distance(points.back(), finger) > distanceDrawNextPoints)
        points.push_back(finger);
}

std::string SwipeInput::Word() const
{
    std::string word;
    for (const auto& letter : touchedBox)
        word += letter->GetText();
    return word;
}

void SwipeInput::ResetInput(bool isDelayShowAnim)
{
    moveOut = true;
    // A lock of another kind is not this component's to release.
    if (GameSettings::InputLocked == InputType::SwipeInput)
        GameSettings::InputLocked = InputType::None;
    if (touchedBox.empty())
        return;

    // The word is read before the selection is emptied. The selection is emptied before UpdateGame
    // runs, so a call that came back here from there would find nothing to submit twice.
    const std::string word = Word();
    std::ranges::for_each(std::exchange(touchedBox, {}), &BoxConnectComponent::Reset);
    lineRenderer->Points.clear();
    GameCore::Instance()->UpdateGame(word, true, false, {});
    // Comes after UpdateGame, because a delayed reset waits only for an animation that is already
    // running.
    textDisplay->Reset(isDelayShowAnim);
}

void SwipeInput::ResetDisplayInstantly()
{
    textDisplay->Reset(false);
    lineRenderer->Points.clear();
}

void SwipeInput::SetLayerTutorial()
{
    lineRenderer->SortingOrder = GameSettingsTutorial::LAYER_TUTORIAL + 2;
}

void SwipeInput::ResetLayerTutorial()
{
    lineRenderer->SortingOrder = theme::Order::SwipeLine;
}

} // namespace quorvel
