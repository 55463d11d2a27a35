#pragma once

#include "engine/graphics/Sprite.h"

/// Opaque portrait pictures, drawn only when they are needed. Show them with `ImageType::Cover`: what matters in each
/// survives any cut from 9:19.5 to 3:4.
namespace quorvel::theme {

Sprite HomeLandscape();
Sprite DailyLandscape();
/// Chapters count from 1; the moods repeat after a long cycle.
Sprite ChapterLandscape(int chapter);

inline constexpr int GalleryPictureCount = 48;
/// The index is four times the month (January is 0) plus the picture's number in it. Empty outside the range.
Sprite GalleryPicture(int index);

} // namespace quorvel::theme
