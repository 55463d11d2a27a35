#pragma once

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"

/// Where a level's things stand in the world, on a 9:16 screen with a banner. The screen's layout moves them from
/// there: see PlayField::Movable.
namespace quorvel::WorldLayout {

inline constexpr float UnitsPerCanvasUnit = 2 * Camera::DesignHalfSize.y / CanvasScaler::DesignSize.y;

/// The crossword is centred in it, as large as fits.
inline constexpr Rect BoardArea{{-6.6f, 1.0f}, {6.6f, 9.8f}};
/// A crossword of up to LowBoardRows rows stays above this line on any screen. Its tiles are large enough as it is,
/// and the first tutorial's box needs the room.
inline constexpr float LowBoardFoot = 2.3f;
inline constexpr int LowBoardRows = 3;
inline constexpr Vec2 GuessText{0, 0};

inline constexpr Vec2 WheelCenter{0, -5.9f};
/// Of the paper disc. The buttons beside it keep their inner edges 4.6 or more from the middle of the screen.
inline constexpr float WheelRadius = 4.2f;
/// Of the circle that the letters stand on.
inline constexpr float LetterRadius = 2.94f;

// Where the boosters set off, each near its button.
inline constexpr Vec2 DartStart{-5.7f, -5.8f};
inline constexpr Vec2 RocketStart{5.7f, -5.8f};
inline constexpr Vec2 BeeStart{5.7f, -9.2f};
/// Where the firecracker bursts into small rockets.
inline constexpr Vec2 FireworkBurst{0, 0};

} // namespace quorvel::WorldLayout
