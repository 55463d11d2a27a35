/*
 * Builds the tutorial's pointing arrow and its text paper, both as bare pieces and wrapped in
 * components that start hidden. Each wrapper's Piece function adds the component, builds the bare
 * piece on its object and keeps refs to the parts. The SetActive methods work through those refs,
 * so they need an object built this way.
 */
#include "ui/tutorial/TutorialWidgets.h"

#include "engine/motion/Tween.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/HighlightButtonHelper.h"
#include "ui/widgets/motion/ShowAnimations.h"

namespace quorvel {

using namespace kit;

namespace {

constexpr Vec2 ArrowSize{105, 138};
constexpr float BobReach = 3 * Step;
// The header writes the reach out in numbers, so a change to the size or the step must be made
// there too: 138 + 36 = 174.
static_assert(ArrowSize.y + BobReach == PointingArrowReach);
constexpr float TextMargin = 2 * Step;

/// It settles after a while, so that a lesson left alone comes to rest; the arrow still points.
class Bob : public Component {
    // A bob is two yoyo legs, out and back: 16 legs of 0.45 s last 7.2 s, and the even count ends
    // at rest.
    static constexpr int Bobs = 8;

    void OnEnabled() override
    {
        // The turned picture is 138 long on this axis, so a middle at -69 puts its tip on the
        // origin. The bob pulls it back to -105, where its tail reaches -174.
        const float rest = -ArrowSize.y / 2;
        Tweens::MoveLocalX(Object().SetLocalPosition({rest, 0}), rest - BobReach, 0.45f)
            .SetEase(Ease::InOutSine)
            .SetLoops(2 * Bobs, LoopType::Yoyo);
    }
    void OnDisabled() override { Tweens::Kill(Object()); }
};

} // namespace

Piece PointingArrow(float degrees)
{
    return Custom{
        "Arrow", [degrees](SceneObject& object) {
            object.SetLocalRotation(degrees);
            // The bob sits on the inner picture, so it follows the pointing direction whatever the
            // outer rotation is.
            Picture{.sprite = theme::Art::Arrow(), .size = ArrowSize}.Build(object).SetLocalRotation(-90).Add<Bob>();
        }};
}

Piece TutorialPaper(Out<TextLabel> text, Ref<quorvel::Button>* gotIt, Action onGotIt)
{
    const kit::Button button{.into = gotIt, .name = "Continue", .text = "Got it", .size = Small, .onClick = onGotIt};
    return Stack(Raised{.shape = theme::RoundedBox(4 * Step), .finish = Plain},
                 Text{.into = text, .style = theme::OnPaper(56)} | Fill(Insets::Symmetric(TextMargin, 0)),
                 button | At(Anchor::Bottom, {0, 102}) | With<HighlightButtonHelper>()) |
           With<ZoomOutEnable>();
}

Piece TutorialArrow::Piece(float degrees, Out<TutorialArrow> into)
{
    return Custom{"TutorialArrow", [=](SceneObject& object) {
                      auto& widget = object.SetActive(false).Add<TutorialArrow>();
                      widget._arrow = PointingArrow(degrees).Build(object);
                      into(widget);
                  }};
}

void TutorialArrow::SetActiveWithArrowEnable(bool arrowEnable)
{
    Object().SetActive(true);
    _arrow->SetActive(arrowEnable);
}

Piece TutorialBox::Piece(Vec2 size, Out<TutorialBox> into)
{
    return Custom{"TutorialBox", [=](SceneObject& object) {
                      auto& box = object.SetActive(false).SetSizeDelta(size).Add<TutorialBox>();
                      // A copy runs, since the action may well show the next text.
                      const auto answer = [&box] { Run(Action(box.onGotIt)); };
                      (TutorialPaper(&box._text, &box._button, answer) | Fill()).Build(object);
                      into(box);
                  }};
}

void TutorialBox::SetActiveAndText(std::string text, Action gotItButton)
{
    // Stored first, since the lines below and each later tap read the member; the parameter is
    // empty after the move.
    onGotIt = std::move(gotItButton);
    Object().SetActive(true);
    _text->SetText(std::move(text));
    _text->Object().SetOffsets({TextMargin, onGotIt ? 150.f : 0, TextMargin, 0});
    _button->Object().SetActive(bool(onGotIt));
}

} // namespace quorvel
