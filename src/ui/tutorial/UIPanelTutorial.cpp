/*
 * Composes the tutorial's panel: a veil, the swipe demonstration, and the text box with its
 * arrows. The demonstration and the arrows are built hidden and left in the panel's Ref fields,
 * through which the tutorial's steps reach them. Those fields are filled only by Build.
 */
#include "ui/tutorial/UIPanelTutorial.h"

#include "game/WorldLayout.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/BoxTutorial.h"
#include "ui/tutorial/TutorialWidgets.h"

namespace quorvel {

using namespace kit;

namespace {

/// The side of the triangle of three wheel letters that faces that way.
Piece Stroke(float facing)
{
    constexpr float Radius = WorldLayout::LetterRadius / WorldLayout::UnitsPerCanvasUnit;
    constexpr float Thickness = 36;
    // The wheel's centre, as near as one point can be for both of the line's poses.
    constexpr Vec2 Centre{2, -34};

    const Modifier turned{[facing](SceneObject& object) { object.SetLocalRotation(facing + 90); }};
    // A triangle with its corners at radius R has sides R * sqrt(3) long, with their middles R / 2
    // from the centre. For R = 100 the stroke is 173 + 36 = 209 long, so each end runs 18 past its
    // letter.
    return Surface{.shape = theme::Pill(), .color = Lerp(theme::Paper, theme::Sky, 0.35f)} |
           At(Anchor::Center, Centre + Direction(facing) * Radius / 2) |
           Size({Radius * std::numbers::sqrt3_v<float> + Thickness, Thickness}) | turned;
}

Piece Hand()
{
    constexpr Vec2 HandSize{204, 238};
    constexpr Vec2 Fingertip{-13, 36};
    // Shifts the picture so that the drawn fingertip, not the middle, lands on the Fingertip
    // point. A tip a quarter of the width left of the middle moves the picture 51 right.
    return Stack(Picture{.sprite = theme::Art::Hand(), .size = HandSize} |
                 At(Anchor::Center, Fingertip + (Anchor::Center - theme::Art::HandFingertip) * HandSize));
}

} // namespace

void UIPanelTutorial::Build()
{
    const auto arrow = [](Ref<SceneObject>* into, float degrees) {
        return PointingArrow(degrees) | Into(into) | Hidden();
    };

    Compose(kit::Screen{}, Veil{},
            Stack(Stack(Stroke(30), Stroke(150)) | Order(theme::Order::TutorialLine) | Into(&TransformLine),
                  Hand() | Order(theme::Order::TutorialPointer) | Into(&HandTransform)) |
                Into(&TutorialStep1) | Hidden(),
            Stack(BoxTutorial::Piece(&BoxTutorialInstance), arrow(&LeftArrow, 180), arrow(&RightArrow, 0),
                  arrow(&UpArrow, 90), arrow(&DownArrow, -90), arrow(&DiagonalArrow, -45)) |
                Order(theme::Order::TutorialPointer));
}

Ref<UIPanelTutorial> UIWrapper::GetUIPanelTutorial()
{
    return GetUI<UIPanelTutorial>(UIType::PanelTutorial, true);
}

} // namespace quorvel
