#pragma once

#include "engine/core/Math.h"

namespace quorvel {

/// Where the race screen's pieces go for the screen's shape. Each figure has a value for a phone, at 16:9 or taller,
/// and one for a tablet, at 4:3 or wider; a shape between them takes the value as far between.
struct RaceBoardLayout {
    /// Of the board: the canvas's widening past 16:9, times 1.16.
    float boardScale = 1;
    /// The middle panel that holds the board is this much shorter than the board's scaled height.
    float panelTopInset = 0;
    /// Of the description's middle below the board's top, in the board's units.
    float descriptionY = 0;
    /// Below the last racer's lane, in whole units.
    int listBottomSpacing = 0;
    /// Of the continue button's middle above the bottom of the screen's card.
    float continueY = 0;

    /// For the window of the moment.
    static RaceBoardLayout ForScreen();

    /// The board as large as its figures ask, or as large as `room` allows where they would take it past it: the
    /// panel that holds it stays inside `room`, and the board inside the panel's width.
    RaceBoardLayout FittedTo(Vec2 boardSize, Vec2 room) const;
};

} // namespace quorvel
