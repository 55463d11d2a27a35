#pragma once

#include "engine/core/Color.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/motion/Ease.h"

#include <functional>
#include <memory>

namespace quorvel {

class CanvasGroup;
class Graphic;
class Motion;
class SceneObject;

enum class LoopType { Restart, Yoyo };
enum class Complete { No, Yes };

/// A handle to a running animation; dropping it leaves the animation running. Tweens run on game time, go on while
/// their target is hidden and die with it. Each reads its start value when it begins, after its delay.
///
///     Tweens::Scale(card, 1, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { Deal(); });
///
/// Every operation on an empty or finished handle does nothing.
class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<Motion> motion) : motion(std::move(motion)) {}

    /// Out-quad unless set; linear for a sequence, where it bends the time of the whole.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// A second owner: the tween dies with it too, and Tweens::Kill finds it by it. Name the component whose `this`
    /// the callbacks hold, unless it lives as long as the target.
    Tween SetId(const Lifetime& id) const;
    Tween OnComplete(Action action) const;

    /// Also from inside its own callbacks. Completing jumps to the end and runs the callbacks on the way; an endless
    /// tween ends with its current round, a yoyo back at its start.
    void Kill(Complete complete = Complete::No) const;

    /// Neither finished nor killed.
    explicit operator bool() const;

private:
    friend class Sequence;

    /// Null once it has finished or was killed.
    std::shared_ptr<Motion> Running() const;

    std::weak_ptr<Motion> motion;
};

/// Tweens on one timeline. It takes over the tweens it is given, which must not have begun or be endless. Its
/// callbacks run once in each round, on the way forward.
class Sequence : public Tween {
public:
    using Tween::Tween;

    /// After everything so far.
    Sequence Append(const Tween& tween) const;
    /// Alongside the one appended last.
    Sequence Join(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action action) const;
};

struct ShakeOptions {
    Vec2 strength;
    /// Swings a second.
    int vibrato = 10;
    /// How far, in degrees, a swing may stray from straight back.
    float randomness = 90;
};

namespace Tweens {

Sequence NewSequence(const Lifetime& target);

/// Calls `apply` with a number going from `from` to `to`.
Tween Value(const Lifetime& target, float from, float to, float seconds, std::function<void(float)> apply);
Tween After(const Lifetime& target, float seconds, Action action);

/// In the world.
Tween Move(SceneObject& object, Vec2 to, float seconds);
Tween MoveX(SceneObject& object, float to, float seconds);
Tween MoveY(SceneObject& object, float to, float seconds);
Tween MoveLocal(SceneObject& object, Vec2 to, float seconds);
Tween MoveLocalX(SceneObject& object, float to, float seconds);
Tween MoveLocalY(SceneObject& object, float to, float seconds);
Tween MoveAnchored(SceneObject& object, Vec2 to, float seconds);
Tween MoveAnchoredX(SceneObject& object, float to, float seconds);
Tween MoveAnchoredY(SceneObject& object, float to, float seconds);
Tween Scale(SceneObject& object, Vec2 to, float seconds);
Tween Scale(SceneObject& object, float to, float seconds);
Tween Rotate(SceneObject& object, float toDegrees, float seconds);
Tween Fade(Graphic& graphic, float toAlpha, float seconds);
Tween Fade(CanvasGroup& group, float toAlpha, float seconds);
Tween Tint(Graphic& graphic, Color to, float seconds);

// These swing about the resting value and die down to it. The resting value survives one that is killed, or that is
// started while another still runs.
/// With an `elasticity` of 0 it never goes back past where it rests.
Tween PunchPosition(SceneObject& object, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(SceneObject& object, Vec2 punch, float seconds, int vibrato = 10);
Tween PunchRotation(SceneObject& object, float degrees, float seconds, int vibrato = 10);
Tween ShakePosition(SceneObject& object, float seconds, ShakeOptions options);
Tween ShakeRotation(SceneObject& object, float seconds, float degrees, int vibrato = 10);

/// Kills every tween with that target or id.
void Kill(const Lifetime& targetOrId, Complete complete = Complete::No);

} // namespace Tweens
} // namespace quorvel
