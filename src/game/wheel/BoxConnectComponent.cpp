/*
 * One selectable letter: a dark disc, a highlight disc and a label on a shared face, with a round
 * collider on the parent object. Init sets the text and clears the selection. HighLight and
 * UnHighLight change only the look, while Reset also clears IsSelected. The draw order follows
 * from the flags onTop and lifted, and their setters recompute it through RefreshLayers.
 */
#include "game/wheel/BoxConnectComponent.h"

#include "engine/motion/Tween.h"
#include "game/levels/WordText.h"
#include "game/ports/TutorialPort.h"
#include "theme/Palette.h"
#include "theme/Shapes.h"

namespace quorvel {
namespace {

constexpr Vec2 DiscSize{2.24f, 2.24f};

Image& AddDisc(SceneObject& face, std::string name, Color color)
{
    return face.AddChild(std::move(name)).SetSizeDelta(DiscSize).Add<Image>(theme::Disc(), color);
}

} // namespace

BoxConnectComponent& BoxConnectComponent::Build(SceneObject& object)
{
    BoxConnectComponent& letter = object.Add<BoxConnectComponent>();
    letter.boxCollider2D = object.Add<Collider>(PlayableCharacter, Collider::Shape::Round);
    letter.face = object.AddChild("Face");
    letter.Render = AddDisc(*letter.face, "Disc", theme::Ink);
    letter.highLight = AddDisc(*letter.face, "Highlight", theme::Honey);
    letter.textDisplay = letter.face->AddChild<TextLabel>("Letter", "", TextStyle{.size = 1.66f, .wrap = false});
    // Writes to both discs and the label, so all three must exist by now.
    letter.RefreshLayers();
    object.SetActive(false);
    return letter;
}

void BoxConnectComponent::Init(const std::string& letter)
{
    SetText(letter);
    Reset();
}

void BoxConnectComponent::SetText(const std::string& letter)
{
    text = letter;
    // Only the label gets the upper-case, escaped form; GetText still returns the string as given,
    // and swiped words are built from that.
    textDisplay->SetText(EscapeMarkup(UpperCaseWord(letter)));
}

void BoxConnectComponent::HighLight()
{
    // Already wide enough for the letter, so that the touch is answered in this very frame.
    SceneObject& disc = highLight->Object().SetLocalScale(0.75f).SetActive(true);
    Tweens::Scale(disc, 1, 0.2f).SetEase(Ease::OutBack);
    textDisplay->Tint = colorTextHightLight;
}

void BoxConnectComponent::UnHighLight()
{
    Tweens::Kill(highLight->Object().SetActive(false));
    textDisplay->Tint = theme::White;
}

void BoxConnectComponent::Reset()
{
    IsSelected = false;
    UnHighLight();
}

void BoxConnectComponent::SetTouchArea(float radius, Vec2 offset)
{
    // The size is in the object's own units, so the scale must be set first and must not be zero:
    // radius 1.2 at scale 0.8 gives a side of 3.
    const float side = 2 * radius / Object().LocalScale().x;
    // The pivot moves the area while the object stays in place. With radius 1.45 and offset (0,
    // 0.29) the pivot is (0.5, 0.4), which puts the area's centre 0.29 above the object. The face
    // is anchored at the same pivot, so the drawing does not shift.
    const Vec2 pivot = Anchor::Center - offset / (2 * radius);
    Object().SetSizeDelta({side, side}).SetPivot(pivot);
    face->SetAnchors(pivot, pivot);
}

void BoxConnectComponent::SetActiveBoxCollider(bool isActive)
{
    boxCollider2D->SetEnabled(isActive);
}

void BoxConnectComponent::SetOnTop(bool isOnTop)
{
    onTop = isOnTop;
    RefreshLayers();
}

void BoxConnectComponent::SetLayerTutorial()
{
    lifted = true;
    RefreshLayers();
}

void BoxConnectComponent::ResetLayerTutorial()
{
    lifted = false;
    RefreshLayers();
}

void BoxConnectComponent::RefreshLayers()
{
    using namespace theme::Order;
    constexpr int veil = GameSettingsTutorial::LAYER_TUTORIAL;
    // A white letter needs its own disc under it wherever it is drawn: over the wheel's paper when the wheel is
    // lifted above the veil, and over the letters that it passes on its way.
    Render->SortingOrder = lifted ? veil + 1 : onTop ? ShuffledLetter : Wheel;
    // Lifted, the slot veil + 2 stays free for the swipe line, which SwipeInput draws there,
    // between the dark disc and the highlight.
    highLight->SortingOrder = lifted ? veil + 3 : WheelSelection;
    textDisplay->SortingOrder = lifted ? veil + 4 : onTop ? ShuffledLetter + 1 : WheelLetter;
}

} // namespace quorvel
