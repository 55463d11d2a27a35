/*
 * Builds a bee from a body and a beating wing, and flies it along a word and off to the right.
 * FlyBee puts the approach, the letters and their callbacks into one sequence, whose completion
 * hands the bee to Leave. Leave destroys it, so references to the bee end with the flight.
 */
#include "game/board/effects/Bee.h"

#include "engine/motion/Tween.h"
#include "game/board/effects/Props.h"
#include "theme/Sprites.h"

namespace quorvel {
namespace {

constexpr float Height = 1.9f;
constexpr float SecondsPerLetter = 0.3f;
constexpr float ExitX = 10;

float SecondsToCover(float distance)
{
    // The fixed part keeps short hops visible: a distance of 5 takes 0.7 s, one of 0 still 0.2 s.
    return distance / 10 + 0.2f;
}

void Leave(SceneObject& bee)
{
    const Vec2 from = bee.Position();
    const float seconds = SecondsToCover(std::abs(ExitX - from.x));
    bee.SetLocalScale(bee.LocalScale() * Vec2{-1, 1});
    Tweens::MoveX(bee, ExitX, seconds).SetEase(Ease::Linear);
    // Up and back down take half the time each, so the bee is destroyed just as it reaches ExitX.
    Tweens::MoveY(bee, from.y + 1, seconds / 2).SetEase(Ease::OutSine).SetLoops(2, LoopType::Yoyo).OnComplete([&bee] {
        bee.Destroy();
    });
}

} // namespace

SceneObject& BuildBee(SceneObject& object)
{
    SceneObject& figure = object.AddChild("Figure").SetLocalScale({-1, 1});
    SceneObject& wing = figure.AddChild("Wing");
    AddProp(wing, theme::Art::BeeWing(), Height);
    // Scaling works about the pivot, so the wing hinges at its root; the offset makes up for the
    // moved pivot.
    wing.SetPivot(theme::Art::BeeWingRoot).SetLocalPosition((theme::Art::BeeWingRoot - Anchor::Center) * Height);
    AddProp(figure.AddChild("Body"), theme::Art::BeeBody(), Height);
    Tweens::Scale(wing, {1, 0.45f}, 0.05f).SetLoops(Tween::Forever, LoopType::Yoyo);
    return object.SetActive(false);
}

void FlyBee(SceneObject& bee, std::span<const Vec2> letters, const std::function<void(int)>& onLetter)
{
    // There must be at least one letter.
    const Vec2 first = letters.front();
    const float approach = SecondsToCover(Distance(bee.SetActive(true).Position(), first));
    const Sequence flight = Tweens::NewSequence(bee);
    flight.Append(Tweens::MoveX(bee, first.x, approach).SetEase(Ease::OutSine))
        .Join(Tweens::MoveY(bee, first.y, approach).SetEase(Ease::OutQuint));
    for (int index = 0; index < std::ssize(letters); ++index) {
        // The approach has already reached the first letter.
        if (index > 0)
            flight.Append(Tweens::Move(bee, letters[index], SecondsPerLetter).SetEase(Ease::Linear));
        flight.AppendCallback([=] { onLetter(index); });
    }
    flight.OnComplete([&bee] { Leave(bee); });
}

} // namespace quorvel
