#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

/// Small fair-weather clouds, spread between two heights.
struct Clouds {
    float top = 200;
    float bottom = 500;
    float opacity = 0.35f;
    void operator()(Easel& easel) const;
};

/// Long thin clouds in the colour of the light.
struct Streaks {
    float top = 300;
    float bottom = 700;
    void operator()(Easel& easel) const;
};

/// Heaped cloud across the picture, rising toward both sides and melting into the haze below.
struct CloudBank {
    float y = 800;
    float opacity = 1;
    void operator()(Easel& easel) const;
};

/// Thickest at `y`.
struct Mist {
    float y = 1000;
    float thickness = 120;
    void operator()(Easel& easel) const;
};

struct Snowfall {
    int count = 130;
    void operator()(Easel& easel) const;
};

/// Leaves or petals on the wind.
struct Flurry {
    std::vector<Pigment> colors;
    float size = 1;
    void operator()(Easel& easel) const;
};

struct Fireflies {
    float top = 700;
    int count = 50;
    void operator()(Easel& easel) const;
};

/// Black cloud, lightning and rain.
void Thunderstorm(Easel& easel);

} // namespace quorvel::landscape
