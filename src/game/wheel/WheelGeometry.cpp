/*
 * Works out where the wheel's letters stand, how large they and their touch areas are, and how
 * they move in a shuffle. Apart from the random order in Shuffled, results depend on the arguments
 * alone.
 */
#include "game/wheel/WheelGeometry.h"

#include "engine/core/Random.h"

namespace quorvel {
namespace {

Vec2 TurnedLeft(Vec2 v)
{
    return {-v.y, v.x};
}

} // namespace

std::vector<Vec2> generatePositions(Vec2 startPoint, int numberOfPoints)
{
    std::vector<Vec2> points;
    for (int index = 0; index < numberOfPoints; ++index) {
        // From (0, 1) with four points this gives (0, 1), (-1, 0), (0, -1) and (1, 0).
        const Vec2 turn = Direction(360.f * float(index) / float(numberOfPoints));
        points.push_back(startPoint * turn.x + TurnedLeft(startPoint) * turn.y);
    }
    return points;
}

float WheelGeometry::LetterScale(int letters)
{
    // Eight letters give 0.9 squared, 0.81; up to six give 1.
    return std::pow(0.9f, float(std::max(letters - 6, 0)));
}

WheelGeometry::TouchArea WheelGeometry::TouchAreaFor(int letters)
{
    constexpr float LargestRadius = 1.45f;
    // Of the room that there is; the rest forgives a stroke that is not quite straight.
    constexpr float InwardShare = 0.72f;

    // At least three, because a single letter would make the half step 180 degrees and the radius
    // 0.
    const float step = 360.f / float(std::max(letters, 3));
    const float halfWayToNeighbour = distance * Direction(step / 2).y;
    const float toStrokeBetweenNeighbours = distance * (1 - Direction(step).x);
    const float radius = std::min(LargestRadius, halfWayToNeighbour);
    // Six letters: the radius is capped at 1.45, and outward is 1.45 - 0.72 * 1.6, about 0.3.
    // Twelve letters: the radius is about 0.83 and outward about 0.52.
    return {.radius = radius, .outward = std::max(radius - InwardShare * toStrokeBetweenNeighbours, 0.f)};
}

std::vector<Vec2> WheelGeometry::Shuffled(const std::vector<Vec2>& points)
{
    std::vector<Vec2> shuffled = points;
    // A shuffle can return the same order, so it is repeated until the order differs. The points
    // must not all be equal, or this would not end.
    while (points.size() > 1 && shuffled == points)
        Random().Shuffle(shuffled);
    return shuffled;
}

Vec2 WheelGeometry::PointOnArc(Vec2 start, Vec2 end, float t)
{
    // The sine is 0 at both ends, so the path starts and stops on the given points; halfway it
    // bulges by 0.3 of their distance.
    return Lerp(start, end, t) + TurnedLeft(end - start) * (0.3f * std::sin(std::numbers::pi_v<float> * t));
}

} // namespace quorvel
