#pragma once

/// How scrolling feels. Lengths are canvas units; the steps are exact, so the frame rate does not change the feel.
namespace quorvel::ScrollPhysics {

struct Motion {
    float position = 0;
    float velocity = 0;
};

/// A fling, `seconds` later.
Motion Coast(Motion motion, float seconds);

/// Pulled toward position 0 as fast as can be without swinging about it.
Motion Spring(Motion motion, float seconds);

/// How far content goes past its end when it is pulled that far. It never goes as far as `limit`.
float Stretch(float pull, float limit);
/// The inverse of Stretch.
float PullFor(float stretch, float limit);

/// The finger's velocity after one more frame, smoothed over the last few.
float TrackVelocity(float velocity, float moved, float seconds);

} // namespace quorvel::ScrollPhysics
