/*
 * Turns a target, an end value and a time into a running Motion. The public functions choose what
 * to animate and go through Whole, OneAxis, Field or Value to Start, which puts a reader and a
 * writer into a Blend and hands it to StartMotion. From then on OnBegin reads the start value and
 * Show writes a mix for the progress it is given. The readers and writers of objects and graphics
 * hold plain references, so these tweens must not outlive their target.
 */
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/motion/Motion.h"
#include "engine/scene/SceneObject.h"

namespace quorvel::Tweens {
namespace {

/// Takes a value from what `read` gives at the beginning to `to`.
template <class T>
class Blend final : public Motion {
public:
    Blend(const Lifetime& target, T to, float seconds, std::function<T()> read, std::function<void(T)> write)
        : Motion(target, seconds, Ease::OutQuad), to(to), read(std::move(read)), write(std::move(write))
    {}

private:
    void OnBegin() override { from = read(); }
    // Writes `to` itself at exactly 1, so that rounding in Lerp cannot leave the value just off
    // its end. Going from 2 to 6, a progress of 0.25 writes 3.
    void Show(float progress) override { write(progress == 1 ? to : Lerp(from, to, progress)); }

    T from{};
    T to;
    std::function<T()> read;
    std::function<void(T)> write;
};

template <class T>
Tween Start(const Lifetime& target, T to, float seconds, auto read, auto write)
{
    return Tween(StartMotion(std::make_shared<Blend<T>>(target, to, seconds, std::move(read), std::move(write))));
}

// `field` must live as long as `target`, since the reference to it is used while the tween runs.
template <class T>
Tween Field(const Lifetime& target, T& field, T to, float seconds)
{
    return Start(
        target, to, seconds, [&field] { return field; }, [&field](T value) { field = value; });
}

template <class T>
struct Property {
    T (SceneObject::*get)() const;
    SceneObject& (SceneObject::*set)(T);
};

constexpr Property<Vec2> World{&SceneObject::Position, &SceneObject::SetPosition};
constexpr Property<Vec2> Local{&SceneObject::LocalPosition, &SceneObject::SetLocalPosition};
constexpr Property<Vec2> Anchored{&SceneObject::AnchoredPosition, &SceneObject::SetAnchoredPosition};
constexpr Property<Vec2> Scaling{&SceneObject::LocalScale, &SceneObject::SetLocalScale};
constexpr Property<float> Rotation{&SceneObject::LocalRotation, &SceneObject::SetLocalRotation};

template <class T>
Tween Whole(SceneObject& object, Property<T> property, T to, float seconds)
{
    return Start(
        object, to, seconds, [&object, property] { return (object.*property.get)(); },
        [&object, property](T value) { (object.*property.set)(value); });
}

/// Leaves the other axis to whoever else moves it.
Tween OneAxis(SceneObject& object, Property<Vec2> property, float Vec2::*axis, float to, float seconds)
{
    // Reads the point afresh for each write: while MoveX brings x to 10, a y that another tween
    // has just set to 7 goes back as 7.
    const auto write = [&object, property, axis](float value) {
        Vec2 point = (object.*property.get)();
        point.*axis = value;
        (object.*property.set)(point);
    };
    return Start(
        object, to, seconds, [&object, property, axis] { return (object.*property.get)().*axis; }, write);
}

} // namespace

Tween Value(const Lifetime& target, float from, float to, float seconds, std::function<void(float)> apply)
{
    // The reader returns its copy of `from`, so the target gives no start value and only bounds
    // the tween's life.
    return Start(
        target, to, seconds, [from] { return from; }, std::move(apply));
}

Tween After(const Lifetime& target, float seconds, Action action)
{
    return Value(target, 0, 1, seconds, [](float) {}).OnComplete(std::move(action));
}

Tween Move(SceneObject& object, Vec2 to, float seconds)
{
    return Whole(object, World, to, seconds);
}

Tween MoveX(SceneObject& object, float to, float seconds)
{
    return OneAxis(object, World, &Vec2::x, to, seconds);
}

Tween MoveY(SceneObject& object, float to, float seconds)
{
    return OneAxis(object, World, &Vec2::y, to, seconds);
}

Tween MoveLocal(SceneObject& object, Vec2 to, float seconds)
{
    return Whole(object, Local, to, seconds);
}

Tween MoveLocalX(SceneObject& object, float to, float seconds)
{
    return OneAxis(object, Local, &Vec2::x, to, seconds);
}

Tween MoveLocalY(SceneObject& object, float to, float seconds)
{
    return OneAxis(object, Local, &Vec2::y, to, seconds);
}

Tween MoveAnchored(SceneObject& object, Vec2 to, float seconds)
{
    return Whole(object, Anchored, to, seconds);
}

Tween MoveAnchoredX(SceneObject& object, float to, float seconds)
{
    return OneAxis(object, Anchored, &Vec2::x, to, seconds);
}

Tween MoveAnchoredY(SceneObject& object, float to, float seconds)
{
    return OneAxis(object, Anchored, &Vec2::y, to, seconds);
}

Tween Scale(SceneObject& object, Vec2 to, float seconds)
{
    return Whole(object, Scaling, to, seconds);
}

Tween Scale(SceneObject& object, float to, float seconds)
{
    // The braces make a Vec2, which picks the overload above; a plain `to` would call this one
    // again without end.
    return Scale(object, {to, to}, seconds);
}

Tween Rotate(SceneObject& object, float toDegrees, float seconds)
{
    // Blends the bare number and seeks no shorter way round: from 350 to 10 it passes 180 halfway.
    return Whole(object, Rotation, toDegrees, seconds);
}

Tween Fade(Graphic& graphic, float toAlpha, float seconds)
{
    return Field(graphic, graphic.Tint.a, toAlpha, seconds);
}

Tween Fade(CanvasGroup& group, float toAlpha, float seconds)
{
    return Field(group, group.Alpha, toAlpha, seconds);
}

Tween Tint(Graphic& graphic, Color to, float seconds)
{
    // Writes the whole colour, alpha too, so while a Fade runs on the same graphic the later write
    // of the alpha stands.
    return Field(graphic, graphic.Tint, to, seconds);
}

} // namespace quorvel::Tweens
