#pragma once

#include "theme/landscape/Easel.h"

/// Layers that place figures. A figure is drawn about 100 units tall, with its foot at the origin; `size` is the height
/// that those 100 units get.
namespace quorvel::landscape {

struct Put {
    Motif figure;
    Vec2 at;
    /// A negative size faces the other way.
    float size = 100;
    float turn = 0;
    float depth = 1;
    void operator()(Easel& easel) const;
};

/// On the crest of the last land.
struct Stand {
    Motif figure;
    float x = Width / 2;
    float size = 100;
    void operator()(Easel& easel) const;
};

/// Side by side along the crest of the last land.
struct Row {
    Motif figure;
    int count = 20;
    float size = 100;
    float left = 0;
    float right = Width;
    void operator()(Easel& easel) const;
};

/// All over a box, growing from `smallest` at its top to `largest` at its bottom.
struct Strew {
    Motif figure;
    int count = 20;
    float top = 0;
    float bottom = Height;
    float smallest = 50;
    float largest = 100;
    float left = 0;
    float right = Width;
    void operator()(Easel& easel) const;
};

} // namespace quorvel::landscape
