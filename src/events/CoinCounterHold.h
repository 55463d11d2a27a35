#pragma once

namespace quorvel {

/// Keeps the coin counter at the top out of sight while an event's screen shows, and brings it back when the screen
/// goes, if it showed when the screen came.
struct CoinCounterHold {
    void Hide();
    void Restore();

    bool hid = false;
};

} // namespace quorvel
