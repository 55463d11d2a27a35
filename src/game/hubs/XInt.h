#pragma once

#include "engine/core/Event.h"

namespace quorvel {

/// A number that several parties share, such as the count of things that pause the game.
struct XInt {
    int Value = 0;
    Event<> OnValueChange;
};

} // namespace quorvel
