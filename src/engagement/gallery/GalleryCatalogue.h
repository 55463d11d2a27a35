#pragma once

#include "engine/graphics/Sprite.h"

#include <array>
#include <optional>

namespace quorvel {

/// The state of a month cell.
enum class ItemPictureType { NONE, LOCK, UNLOCK, CURRENT };

struct ItemPicture {
    int IndexItem = 0;
    /// Drawn faintly while the picture is current or locked.
    Sprite SpriteLock;
    Sprite SpriteUnlock;
};

/// A month's four pictures, by picture number.
struct ItemPictureInMonth {
    std::array<ItemPicture, 4> ItemPictureData;
};

/// The pictures of every month set, a year of them. A saved collection holds month set × 4 + picture number, so a
/// picture keeps its place for good: new ones go at the end. The sprites are light; a picture is drawn only when shown.
namespace ItemPictureConfig {

int MonthSetCount();
/// The whole years that the catalogue holds.
int YearSetCount();
ItemPictureInMonth Month(int monthSet);
/// Empty for a number that the catalogue lacks, as an old or damaged save may hold.
std::optional<ItemPicture> Picture(int index);

} // namespace ItemPictureConfig

/// Has a picture rasterised off the main thread at the size at which it will cover a rectangle of the world, so that
/// it shows with no stall. An empty rectangle, as of a view not yet laid out, asks for nothing.
void PrepareToCover(const Sprite& picture, Vec2 worldSize);

/// The year set of a year: the years since the player's first year, counted round the catalogue's year sets.
int YearSetIndex(int year, int startYear, int yearSets = ItemPictureConfig::YearSetCount());

/// The month set of a date: its month, in the year set that the years since the player's first year come to. A clock
/// set before that first year counts back from it, so that the set is always one of the catalogue's. A catalogue of
/// several year sets goes through them in turn.
int MonthSetIndex(int year, int month, int startYear, int yearSets = ItemPictureConfig::YearSetCount());

} // namespace quorvel
