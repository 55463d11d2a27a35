/*
 * Turns landscape recipes into sprites: each public function picks a recipe, and ToSprite wraps it
 * with a key and a closure that writes its SVG.
 */
#include "theme/Landscapes.h"

#include "theme/landscape/recipes/Recipes.h"

#include <fmt/format.h>

namespace quorvel::theme {

namespace {

Sprite ToSprite(const landscape::Recipe& recipe)
{
    // The closure holds a copy of the recipe, since the reference may name a temporary.
    return Sprite::FromSvg({.key = fmt::format("landscape/{}", recipe.Name),
                            .size = {1242, 2208},
                            .svg = [recipe] { return recipe.ToSvg(); },
                            .opaque = true});
}

} // namespace

Sprite HomeLandscape()
{
    return ToSprite(landscape::Home());
}

Sprite DailyLandscape()
{
    return ToSprite(landscape::Daily());
}

Sprite ChapterLandscape(int chapter)
{
    const auto recipes = landscape::Chapters();
    // With 10 recipes, chapter 11 gives 10 % 10, the first one again; chapters below 1 also take
    // the first.
    return ToSprite(recipes[static_cast<std::size_t>(std::max(chapter, 1) - 1) % recipes.size()]);
}

Sprite GalleryPicture(int index)
{
    constexpr std::array Year{landscape::JanuaryToMarch, landscape::AprilToJune, landscape::JulyToSeptember,
                              landscape::OctoberToDecember};
    constexpr std::size_t PerQuarter = std::tuple_size_v<landscape::Quarter>;
    static_assert(Year.size() * PerQuarter == GalleryPictureCount);

    if (index < 0 || index >= GalleryPictureCount)
        return {};
    const auto place = static_cast<std::size_t>(index);
    // Index 17 gives 17 / 12 = 1 and 17 % 12 = 5, the sixth picture of April to June.
    return ToSprite(Year[place / PerQuarter]()[place % PerQuarter]);
}

} // namespace quorvel::theme
