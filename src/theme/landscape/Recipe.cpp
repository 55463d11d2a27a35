/*
 * Renders a recipe as SVG text by drawing it twice: the first pass gathers covers, and the second
 * gets them before its sky and layers are drawn.
 */
#include "theme/landscape/Recipe.h"

namespace quorvel::landscape {

namespace {

Easel Draw(const Recipe& recipe, std::vector<float> covers)
{
    std::uint64_t seed = 0;
    // Both passes get the same seed from the name: "ab" gives 97 * 131 + 98 = 12805.
    for (const char letter : recipe.Name)
        seed = seed * 131 + static_cast<unsigned char>(letter);

    Easel easel(recipe.Colors, recipe.Horizon, seed);
    easel.Covers = std::move(covers);
    const Gradient sky = easel.Linear(
        {0, 0}, {0, recipe.Horizon},
        {{0, Color::FromRgb(recipe.Colors.Zenith)}, {0.58f, Color::FromRgb(recipe.Colors.Sky)}, {1, easel.Haze()}});
    easel.Box(sky, {0, 0}, {Width, easel.CoverBelow(0)});
    for (const Motif& layer : recipe.Layers)
        layer(easel);
    return easel;
}

} // namespace

std::string Recipe::ToSvg() const
{
    // Writing it twice costs far less than rasterising what later layers hide.
    return Draw(*this, Draw(*this, {}).Covers).Document({Width, Height});
}

} // namespace quorvel::landscape
