/*
 * Flies one butterfly between its parking place and points on the board. Both flights begin in
 * TakeOff, which settles the flight before it; a flight to a target ends in Arrive, which parks
 * the butterfly and runs the stored callback. Position and tile scale belong to the body object
 * and flapping to the wings below it, so the two do not disturb each other.
 */
#include "game/board/butterflies/Butterfly.h"

#include "game/GameSettings.h"
#include "game/board/effects/Props.h"
#include "game/ports/TutorialPort.h"
#include "theme/Sprites.h"

namespace quorvel {
namespace {

constexpr Vec2 ParkingPlace{-11.8f, 0};
constexpr Vec2 ApproachFrom{-1, 4};
constexpr Vec2 Swerve{-5, -1};
constexpr float FlightSeconds = 1;

} // namespace

Butterfly& Butterfly::Build(SceneObject& object)
{
    Butterfly& self = object.Add<Butterfly>();
    self.TransformButterFly = object.AddChild("Body").SetLocalRotation(14);
    self.SpriteButterfly = AddProp(self.TransformButterFly->AddChild("Wings"), theme::Art::Butterfly(), 1.2f);
    self.CurveMoveButterFly = object.Add<CurveMove>(self.TransformButterFly);
    self.AnimatorButterFly = object.Add<Animator>();
    self.AnimatorButterFly->Define("Fly",
                                   {[&self](const Sequence& timeline) { self.Flap(timeline, 6, 0.17f, 0.25f); }});
    self.AnimatorButterFly->Define("Idle",
                                   {[&self](const Sequence& timeline) { self.Flap(timeline, 3, 0.9f, 0.65f); }});
    self.ResetLayerButterflyTutorial();
    self.Park();
    return self;
}

void Butterfly::Flap(const Sequence& timeline, int times, float seconds, float folded)
{
    // A clip cut off in mid-beat leaves the wings partly folded, so each one starts from full
    // width.
    SceneObject& wings = SpriteButterfly->Object().SetLocalScale(1);
    // One beat is two loops, folding and opening: "Fly" makes 6 beats of 0.17 s, about a second,
    // and "Idle" 3 of 0.9 s.
    timeline.Append(
        Tweens::Scale(wings, {folded, 1}, seconds / 2).SetEase(Ease::InOutSine).SetLoops(2 * times, LoopType::Yoyo));
}

void Butterfly::SetSize(float tileScale)
{
    TransformButterFly->SetLocalScale(tileScale);
}

void Butterfly::SetButterfly(Vec2 position, int indexColor)
{
    TakeOff();
    // A colour text that does not parse falls back to the default Color.
    SpriteButterfly->Tint = Color::Parse(GameSettings::ColorButterFly.at(indexColor)).value_or(Color{});
    Object().SetActive(true);
    TransformButterFly->SetPosition(position + ApproachFrom).SetActive(true);
    Tweens::Move(*TransformButterFly, position, FlightSeconds).OnComplete([this] { AnimatorButterFly->Play("Idle"); });
}

void Butterfly::SetButterFlyToTarget(Vec2 positionTarget, Action callBack)
{
    TakeOff();
    // Stored after TakeOff, which may still have to run the previous callback from this field.
    onArrival = std::move(callBack);
    const Vec2 start = TransformButterFly->Position();
    // The middle point is halfway plus Swerve: from {0, 0} to {4, 2} the curve bends by way of
    // {-3, 0}.
    CurveMoveButterFly->SetTarget(start, Lerp(start, positionTarget, 0.5f) + Swerve, positionTarget, FlightSeconds);
    CurveMoveButterFly->Move([this] { Arrive(); });
}

void Butterfly::TakeOff()
{
    // A curved flight cut short still counts as arrived, so its callback is not lost.
    if (CurveMoveButterFly->IsRunning())
        Arrive();
    CurveMoveButterFly->Stop();
    Tweens::Kill(*TransformButterFly);
    AnimatorButterFly->Play("Fly");
}

void Butterfly::Arrive()
{
    AnimatorButterFly->Play("Idle");
    Park();
    // The field is emptied before the call, so a callback that starts another flight can store its
    // own.
    Run(std::exchange(onArrival, {}));
}

void Butterfly::Park()
{
    CurveMoveButterFly->Stop();
    Tweens::Kill(*TransformButterFly);
    TransformButterFly->SetLocalPosition(ParkingPlace).SetActive(false);
}

void Butterfly::SetLayerButterflyTutorial()
{
    SpriteButterfly->SortingOrder = GameSettingsTutorial::LAYER_TUTORIAL + 2;
}

void Butterfly::ResetLayerButterflyTutorial()
{
    SpriteButterfly->SortingOrder = GameSettingsTutorial::LAYER_TUTORIAL_BUTTERFLY_INIT;
}

} // namespace quorvel
