/*
 * Works out the race board's figures from the window's shape, then lowers the scale alone where
 * the board would outgrow its room.
 */
#include "events/race/RaceBoardLayout.h"

#include "utils/layout/ScreenUtils.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
RaceBoardLayout RaceBoardLayout::ForScreen()
{
    using namespace CustomUtils::ScreenUtils;
    return {.boardScale = GetMatchWidthScale() * 1.16f,
            .panelTopInset = NormalToIpad(0, 120),
            .descriptionY = NormalToIpad(-78, -38),
            .listBottomSpacing = int(std::lround(NormalToIpad(20, -20))),
            .continueY = NormalToIpad(220, 230)};
}

RaceBoardLayout RaceBoardLayout::FittedTo(Vec2 boardSize, Vec2 room) const
{
    RaceBoardLayout fitted = *this;
    // A size of zero sets no limit and is never divided by.
    if (boardSize.x > 0)
        fitted.boardScale = std::min(fitted.boardScale, room.x / boardSize.x);
    // The panel is shorter than the board by the inset, so a board 1000 high in a room of 1000
    // with an inset of 120 may reach 1.12.
    if (boardSize.y > 0)
        fitted.boardScale = std::min(fitted.boardScale, (room.y + panelTopInset) / boardSize.y);
    return fitted;
}

} // namespace quorvel
