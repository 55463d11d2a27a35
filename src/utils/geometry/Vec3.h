#pragma once

namespace quorvel {

/// The engine is flat; this is for values that carry a depth along.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr bool operator==(const Vec3&) const = default;
};

/// A vector no longer than this has no direction worth the name.
inline constexpr float ShortestDirection = 1e-5f;

} // namespace quorvel
