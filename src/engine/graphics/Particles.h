#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/graphics/Sprite.h"

#include <vector>

namespace quorvel {

/// Each particle draws its own value between the two.
struct Spread {
    float min = 0;
    float max = min;
};

/// Lengths are in the object's local units. Particles start anywhere in its rectangle.
struct ParticleOptions {
    Sprite sprite;
    /// Each particle takes one.
    std::vector<Color> colors{Color{}};
    /// Emitted at once by Play.
    int burst = 0;
    /// Emitted each second until Stop.
    float rate = 0;
    Spread lifetime{1};
    Spread speed;
    Spread direction{0, 360};
    /// The width; the height follows the sprite's shape.
    Spread size{1};
    /// Degrees a second.
    Spread spin;
    Vec2 gravity;
    /// The fraction of its speed that a particle loses each second.
    float drag = 0;
    /// Its size at the end, as a factor. It also fades out over the last third of its life.
    float endScale = 1;
};

class Particles : public Graphic {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color color;
        float size = 0;
        float angle = 0;
        float spin = 0;
        float age = 0;
        float lifetime = 0;
    };

    explicit Particles(ParticleOptions options) : Options(std::move(options)) {}

    ParticleOptions Options;
    /// Cleared when the component is disabled.
    std::vector<Particle> Live;

    /// For the rest of the run, no particle is emitted; Play and the rate do nothing.
    static void LeaveOutForRun();

    void Play();
    /// Ends the emission; the live particles fly on.
    void Stop();

    void Draw(Painter& painter, Rect rect) const override;
    /// Steady only while no particle lives, when it draws nothing.
    std::optional<std::uint64_t> Look() const override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void Emit(int count);

    bool emitting = false;
    /// The fraction of a particle that the rate has earned but not yet emitted.
    float owed = 0;
};

} // namespace quorvel
