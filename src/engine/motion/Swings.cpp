#include "engine/core/Random.h"
#include "engine/motion/Motion.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <vector>

namespace quorvel::Tweens {
namespace {

/// A rotation is the x of its vector.
enum class Channel { Position, Scale, Rotation };

/// Remembers where an object rests while punches and shakes, perhaps several at once, hold it somewhere else.
class RestingPose final : public Component {
public:
    void Displace(Channel channel, Vec2 offset)
    {
        Pose& pose = poses[static_cast<std::size_t>(channel)];
        // What someone else has set since the last swing is the new resting value.
        if (const Vec2 current = Read(channel); current != pose.written)
            pose.rest = current;
        pose.written = pose.rest + offset;
        Write(channel, pose.written);
    }

private:
    struct Pose {
        Vec2 rest;
        Vec2 written;
    };

    Vec2 Read(Channel channel) const
    {
        if (channel == Channel::Rotation)
            return {Object().LocalRotation(), 0};
        return channel == Channel::Scale ? Object().LocalScale() : Object().AnchoredPosition();
    }

    void Write(Channel channel, Vec2 value) const
    {
        switch (channel) {
        case Channel::Position: Object().SetAnchoredPosition(value); break;
        case Channel::Scale: Object().SetLocalScale(value); break;
        case Channel::Rotation: Object().SetLocalRotation(value.x); break;
        }
    }

    std::array<Pose, 3> poses;
};

/// Glides from rest through some turning points and back to rest.
class Swing final : public Motion {
public:
    Swing(SceneObject& object, Channel channel, float seconds, std::vector<Vec2> offsets)
        : Motion(object, seconds, Ease::Linear), object(object), channel(channel), offsets(std::move(offsets))
    {}

private:
    void OnBegin() override { pose = object.GetOrAdd<RestingPose>(); }

    void Show(float progress) override
    {
        const float place = Clamp01(progress) * static_cast<float>(offsets.size() - 1);
        const std::size_t from = std::min(static_cast<std::size_t>(place), offsets.size() - 2);
        const float between = Evaluate(Ease::InOutSine, place - static_cast<float>(from));
        pose->Displace(channel, Lerp(offsets[from], offsets[from + 1], between));
    }

    void OnStop() override
    {
        if (pose)
            pose->Displace(channel, {});
    }

    SceneObject& object;
    Ref<RestingPose> pose;
    Channel channel;
    std::vector<Vec2> offsets;
};

/// `nextTurn` gives each turning point at full strength.
Tween StartSwing(SceneObject& object, Channel channel, float seconds, int vibrato, auto nextTurn)
{
    const int turns = std::max(2, RoundToInt(seconds * static_cast<float>(vibrato)));
    std::vector<Vec2> offsets{Vec2{}};
    for (int left = turns; left > 0; --left)
        offsets.push_back(nextTurn() * (static_cast<float>(left) / static_cast<float>(turns)));
    offsets.emplace_back();
    return Tween(StartMotion(std::make_shared<Swing>(object, channel, seconds, std::move(offsets))));
}

Tween Punch(SceneObject& object, Channel channel, Vec2 punch, float seconds, int vibrato, float elasticity = 1)
{
    // Every other turning point goes back past the rest, by `elasticity` of the punch.
    bool isOut = false;
    return StartSwing(object, channel, seconds, vibrato,
                      [&] { return (isOut = !isOut) ? punch : -punch * elasticity; });
}

} // namespace

Tween PunchPosition(SceneObject& object, Vec2 punch, float seconds, int vibrato, float elasticity)
{
    return Punch(object, Channel::Position, punch, seconds, vibrato, elasticity);
}

Tween PunchScale(SceneObject& object, Vec2 punch, float seconds, int vibrato)
{
    return Punch(object, Channel::Scale, punch, seconds, vibrato);
}

Tween PunchRotation(SceneObject& object, float degrees, float seconds, int vibrato)
{
    return Punch(object, Channel::Rotation, {degrees, 0}, seconds, vibrato);
}

Tween ShakePosition(SceneObject& object, float seconds, ShakeOptions options)
{
    // A shake along one axis sets off along it, or it might hardly show.
    float angle = options.strength.y == 0 ? 0 : options.strength.x == 0 ? 90 : EffectsRandom().Range(0.f, 360.f);
    return StartSwing(object, Channel::Position, seconds, options.vibrato, [&] {
        const float stray = EffectsRandom().Range(-options.randomness, options.randomness);
        return Direction(std::exchange(angle, angle + 180 + stray)) * options.strength;
    });
}

Tween ShakeRotation(SceneObject& object, float seconds, float degrees, int vibrato)
{
    return PunchRotation(object, EffectsRandom().Range(0, 2) == 0 ? degrees : -degrees, seconds, vibrato);
}

} // namespace quorvel::Tweens
