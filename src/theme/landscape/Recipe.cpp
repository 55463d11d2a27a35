#include "theme/landscape/Recipe.h"

namespace quorvel::landscape {

std::string Recipe::ToSvg() const
{
    std::uint64_t seed = 0;
    for (const char letter : Name)
        seed = seed * 131 + static_cast<unsigned char>(letter);

    Easel easel(Colors, Horizon, seed);
    const Gradient sky =
        easel.Linear({0, 0}, {0, Horizon},
                     {{0, Color::FromRgb(Colors.Zenith)}, {0.58f, Color::FromRgb(Colors.Sky)}, {1, easel.Haze()}});
    easel.Box(sky, {0, 0}, {Width, Height});
    for (const Motif& layer : Layers)
        layer(easel);
    return easel.Document({Width, Height});
}

} // namespace quorvel::landscape
