#pragma once

#include "game/hubs/GameTypes.h"
#include "game/ports/Port.h"

namespace quorvel {

/// What the screens ask of decoration, beyond DecorationPort.
struct DecorationUiPort {
    virtual ~DecorationUiPort() = default;

    virtual DecorTutorialStep TutStep() const { return DecorTutorialStep::None; }
};

} // namespace quorvel
