#pragma once

#include "ui/kit/Surfaces.h"

/// What the chapters and the levels on the map have in common.
namespace quorvel::MapPieces {

/// Of a closed chapter, and of one row of levels.
inline constexpr float cellHeight = 156;
inline constexpr float cellHeightExpaned = 270;
inline constexpr int numberItemPerRow = 4;

/// A colour as it is, or darkened for what is locked.
Color Shaded(Color color, bool isLocked);

/// A raised shape that darkens while it is locked.
struct Lockable {
    kit::Finish Finish;
    Ref<Image> Face;
    Ref<Image> Edge;

    kit::Raised Piece(Sprite shape);
    void SetLocked(bool isLocked) const;
};

/// The mark of what has been cleared.
kit::Piece Tick(float size);

} // namespace quorvel::MapPieces
