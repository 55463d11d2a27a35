#pragma once

#include "theme/landscape/Easel.h"

namespace quorvel::landscape {

struct Sun {
    Vec2 at;
    float radius = 100;
    void operator()(Easel& easel) const;
};

struct Moon {
    Vec2 at;
    float radius = 70;
    void operator()(Easel& easel) const;
};

struct Crescent {
    Vec2 at;
    float radius = 60;
    void operator()(Easel& easel) const;
};

/// They fade toward the horizon.
struct Stars {
    int count = 90;
    /// None falls in here: behind a screen's title, a star between the letters reads as one of them.
    Rect clear;
    void operator()(Easel& easel) const;
};

struct Sunbeams {
    Vec2 from;
    float opacity = 0.22f;
    void operator()(Easel& easel) const;
};

struct Rainbow {
    Vec2 center;
    float radius = 500;
    void operator()(Easel& easel) const;
};

/// One curtain of light, whose hem sways from `left` to `right`.
struct Aurora {
    float left = 0;
    float right = 0;
    int color = 0x5CFFB0;
    void operator()(Easel& easel) const;
};

struct ShootingStar {
    Vec2 head;
    Vec2 tail;
    float radius = 4;
    void operator()(Easel& easel) const;
};

struct Firework {
    Vec2 at;
    float radius = 150;
    int color = 0xFFD36B;
    void operator()(Easel& easel) const;
};

void MilkyWay(Easel& easel);

} // namespace quorvel::landscape
