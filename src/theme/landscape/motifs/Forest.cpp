/*
 * Frames a scene with trunks to either side of the centre and a fringe of leaves above. Trunks
 * stands on the easel's current crest, so the land has to be drawn before it, while Canopy needs
 * only its own y and leaves its depth set on the easel.
 */
#include "theme/landscape/motifs/Forest.h"

namespace quorvel::landscape {

void Trunks::operator()(Easel& easel) const
{
    for (float x = easel.Between(0, 60); x < Width; x += width * easel.Between(2.6f, 4.4f)) {
        if (std::abs(x - Width / 2) < clearing)
            continue;
        const Vec2 root{x, easel.Crest(x) + 30};
        const float girth = width * easel.Between(0.7f, 1.15f) / 40;
        // The trunk is 1020 units tall, so scaling by root.y / 1000 carries it just past the top
        // edge: a root at y 800 gives 816. A negative girth mirrors trunks on the right, which
        // points their branch at the clearing.
        easel.Place({root, {x < Width / 2 ? girth : -girth, root.y / 1000}, easel.Between(-2, 2)}, [&] {
            const Paint bark = birch ? Paint{Plaster} : easel.Land();
            easel.Place({{0, easel.Between(-150, 80)}}, [&] {
                easel.Shape(bark, "M0-600Q60-630 96-700L150-730 100-708 124-790 88-706Q56-648 0-618Z");
            });
            easel.Shape(bark, "M-34 0Q-21-16-20-70L-13-1020H13L20-70Q21-16 34 0Z");
            if (!birch)
                return;
            easel.Shape(easel.Shadow(0.16f), "M-34 0Q-21-16-20-70L-13-1020H-5L-8 0Z");
            for (float y = -60; y > -1000; y -= easel.Between(25, 75))
                easel.Oval(easel.Shadow(0.75f), {easel.Between(-7, 7), y}, easel.Within({5, 1.2f}, {10, 3}));
        });
    }
}

void Canopy::operator()(Easel& easel) const
{
    easel.Depth = depth;
    easel.Box(easel.Land(), {0, 0}, {Width, y - 50});
    for (float x = 0; x < Width + 40; x += 45) {
        // 0 in the middle and 1 at either edge; squared, it lets the fringe hang up to 130 lower
        // at the sides.
        const float aside = std::abs(x / Width * 2 - 1);
        const float droop = aside * aside * 130;
        easel.Oval(easel.Land(), {x, y - 70 + easel.Between(-20, 20)}, {easel.Between(45, 70), 60 + droop});
        for (int leaf = 0; leaf < 2; ++leaf)
            easel.Place({.at = {x + easel.Between(-20, 20), y + droop - 24}, .turn = easel.Between(-50, 50)}, [&] {
                easel.Shape(easel.Land(), "M0-10Q-22 24 0 56Q22 24 0-10ZM-4-8Q-40 0-48 36Q-12 30-4-8Z");
            });
    }
}

} // namespace quorvel::landscape
