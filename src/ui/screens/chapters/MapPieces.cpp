/*
 * Shared pieces of the map: the darkening of locked things, a raised shape that can be darkened
 * after it is built, and the tick.
 */
#include "ui/screens/chapters/MapPieces.h"

#include "ui/kit/Kit.h"

namespace quorvel::MapPieces {

Color Shaded(Color color, bool isLocked)
{
    // Alpha keeps its value, so a locked colour gets darker without becoming more transparent.
    const float factor = isLocked ? 0.6f : 1;
    return color * Color{factor, factor, factor, 1};
}

kit::Raised Lockable::Piece(Sprite shape)
{
    // The kit receives the addresses of Face and Edge to fill in, so this Lockable must stay where
    // it is until the piece is built, and SetLocked must wait until then.
    return {.shape = std::move(shape), .finish = Finish, .depth = 10, .face = &Face, .edge = &Edge};
}

void Lockable::SetLocked(bool isLocked) const
{
    Face->Tint = Shaded(Finish.face, isLocked);
    Edge->Tint = Shaded(Finish.edge, isLocked);
}

kit::Piece Tick(float size)
{
    return kit::Stack(kit::Surface{.shape = theme::Disc(), .color = theme::Paper},
                      kit::Surface{.shape = theme::Disc(), .color = theme::Leaf, .margin = Insets::All(6)},
                      kit::Picture{.sprite = theme::Icon::Tick(), .size = Vec2{size, size} * 0.62f}) |
           kit::Size({size, size});
}

} // namespace quorvel::MapPieces
