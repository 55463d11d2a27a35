/*
 * Turns figures into placed drawings, with Put at the end of every path. Row picks spots and hands
 * them to Stand, which looks up the ground and calls Put, while Strew calls Put directly. They
 * share the Easel's Depth: Stand reads it, and Put sets and restores it.
 */
#include "theme/landscape/motifs/Placing.h"

#include <utility>

namespace quorvel::landscape {

void Put::operator()(Easel& easel) const
{
    // Put back below, or a later Stand would take this figure's depth for that of the land.
    const float landDepth = std::exchange(easel.Depth, depth);
    // A size of -200 gives the scale (-2, 2): mirrored, yet still upright.
    easel.Place({at, Vec2{size, std::abs(size)} / 100, turn}, [&] { figure(easel); });
    easel.Depth = landDepth;
}

void Stand::operator()(Easel& easel) const
{
    // Sunk a little, so that no corner floats over a slope.
    const float y = std::min(easel.Crest(x) + 6 + std::abs(size) * 0.03f, easel.Floor);
    Put{.figure = figure, .at = {x, y}, .size = size, .depth = easel.Depth}(easel);
}

void Row::operator()(Easel& easel) const
{
    for (int i = 0; i < count; ++i) {
        const float x = Lerp(left, right, (float(i) + easel.Between(0.1f, 0.9f)) / float(count));
        Stand{figure, x, size * easel.Between(0.65f, 1.15f)}(easel);
    }
}

void Strew::operator()(Easel& easel) const
{
    // Steps of the golden ratio spread figures evenly without showing a pattern.
    float across = easel.Between(0, 1);
    for (int i = 0; i < count; ++i) {
        across = std::fmod(across + std::numbers::phi_v<float> + easel.Between(-0.05f, 0.05f), 1.f);
        const float near = std::pow((float(i) + 0.5f) / float(count), 1.5f);
        const float size = Lerp(smallest, largest, near) * easel.Between(0.85f, 1.15f);
        Put{figure, {Lerp(left, right, across), Lerp(top, bottom, near)}, i % 2 ? size : -size}(easel);
    }
}

} // namespace quorvel::landscape
