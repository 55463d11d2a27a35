/*
 * Lays the gallery's pictures out as one numbered run, four to a month and 48 to a year, and
 * reduces a date to its place in that run.
 */
#include "engagement/gallery/GalleryCatalogue.h"

#include "theme/Landscapes.h"

namespace quorvel {

namespace {

constexpr int PicturesPerMonth = std::tuple_size_v<decltype(ItemPictureInMonth::ItemPictureData)>;
constexpr int MonthsPerYear = 12;

} // namespace

namespace ItemPictureConfig {

int MonthSetCount()
{
    return theme::GalleryPictureCount / PicturesPerMonth;
}

int YearSetCount()
{
    // A catalogue of less than a full year still counts as one year set.
    return std::max(MonthSetCount() / MonthsPerYear, 1);
}

std::optional<ItemPicture> Picture(int index)
{
    const Sprite picture = theme::GalleryPicture(index);
    if (!picture)
        return std::nullopt;
    return ItemPicture{.IndexItem = index % PicturesPerMonth, .SpriteLock = picture, .SpriteUnlock = picture};
}

ItemPictureInMonth Month(int monthSet)
{
    ItemPictureInMonth month;
    // A missing picture leaves an empty entry, so the month keeps its four places.
    for (int number = 0; number < PicturesPerMonth; ++number)
        month.ItemPictureData.at(number) = Picture(monthSet * PicturesPerMonth + number).value_or(ItemPicture{});
    return month;
}

} // namespace ItemPictureConfig

void PrepareToCover(const Sprite& picture, Vec2 worldSize)
{
    const Vec2 size = picture.Size();
    if (!picture || size.x <= 0 || size.y <= 0 || worldSize.x <= 0 || worldSize.y <= 0)
        return;
    picture.Prepare(size * std::max(worldSize.x / size.x, worldSize.y / size.y));
}

int YearSetIndex(int year, int startYear, int yearSets)
{
    const int sets = std::max(yearSets, 1);
    // In C++ a remainder takes the dividend's sign: two years before the start with 3 sets gives
    // -2, and adding 3 makes it 1.
    return ((year - startYear) % sets + sets) % sets;
}

int MonthSetIndex(int year, int month, int startYear, int yearSets)
{
    return std::clamp(month, 1, MonthsPerYear) - 1 + MonthsPerYear * YearSetIndex(year, startYear, yearSets);
}

} // namespace quorvel
