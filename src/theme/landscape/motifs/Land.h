#pragma once

#include "theme/landscape/Easel.h"

/// Land sets the easel's depth and crest, on which the figures that follow it stand.
namespace quorvel::landscape {

struct Hills {
    float y = 1000;
    float depth = 0;
    /// How far the crest swings about `y`.
    float swing = 40;
    /// How much lower the right end is than the left.
    float tilt = 0;
    /// The x and the height of one rounded summit.
    Vec2 knoll{};
    /// In place of the mood's land colour.
    std::optional<Pigment> cover{};
    void operator()(Easel& easel) const;
};

struct Peaks {
    std::vector<Vec2> summits;
    float depth = 0;
    /// How far down from each summit the snow lies.
    float snow = 0;
    void operator()(Easel& easel) const;
};

/// One dune, whose sharp ridge winds down from its top.
struct Dune {
    Vec2 top;
    float depth = 0;
    void operator()(Easel& easel) const;
};

/// A flat-topped rock between two x.
struct Cliff {
    float left = 0;
    float right = 0;
    float top = 0;
    float depth = 0.8f;
    Pigment rock = 0x6F7488;
    Pigment cap = 0x5FAE62;
    void operator()(Easel& easel) const;
};

/// Rows of flowering bushes that meet on the horizon at `from`.
struct Field {
    Vec2 from;
    std::vector<Pigment> colors;
    Pigment soil = 0x2F6B45;
    void operator()(Easel& easel) const;
};

/// A path or a river that winds from a far point to the viewer.
struct Trail {
    Vec2 from;
    Pigment color = 0xF2DDB0;
    float width = 380;
    void operator()(Easel& easel) const;
};

} // namespace quorvel::landscape
