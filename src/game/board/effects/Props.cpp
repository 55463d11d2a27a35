/*
 * Small helpers that give an object sparks or a picture, or turn it along a direction.
 */
#include "game/board/effects/Props.h"

#include "theme/Order.h"
#include "theme/Sprites.h"

namespace quorvel {

Particles& AddSparks(SceneObject& object, ParticleOptions options)
{
    if (!options.sprite)
        options.sprite = theme::Art::Sparkle();
    Particles& sparks = object.Add<Particles>(std::move(options));
    sparks.SortingOrder = theme::Order::BoosterEffect;
    return sparks;
}

Image& AddProp(SceneObject& object, const Sprite& sprite, float height)
{
    // The width follows from the height: a sprite of 200 by 400 at height 2 becomes 1 by 2.
    Image& prop = object.SetSizeDelta(sprite.Size() * (height / sprite.Size().y)).Add<Image>(sprite);
    prop.SortingOrder = theme::Order::BoosterEffect;
    return prop;
}

void PointAlong(SceneObject& object, Vec2 direction)
{
    // Up gives 0 degrees, right -90 and left 90.
    object.SetLocalRotation(std::atan2(-direction.x, direction.y) / RadiansPerDegree);
}

} // namespace quorvel
