#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace quorvel {

/// `startPoint`, and then that point turned counter-clockwise about the origin in equal steps.
std::vector<Vec2> generatePositions(Vec2 startPoint, int numberOfPoints);

/// The wheel's measures, in its own units.
namespace WheelGeometry {

inline constexpr Vec2 Top{0, 1};
/// From the centre to a letter.
inline constexpr float distance = 3.2f;

/// Letters shrink from the seventh on.
float LetterScale(int letters);

/// A letter's touch area is a circle whose centre lies `outward` beyond the letter's.
struct TouchArea {
    float radius;
    float outward;
};

/// As large as it can be while it overlaps no other, and lets a straight stroke between any two others pass.
TouchArea TouchAreaFor(int letters);

/// The points in another order; as they are when there are fewer than two.
std::vector<Vec2> Shuffled(const std::vector<Vec2>& points);

/// On a path that bulges to the left of the straight one.
Vec2 PointOnArc(Vec2 start, Vec2 end, float t);

} // namespace WheelGeometry
} // namespace quorvel
