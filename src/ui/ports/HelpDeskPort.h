#pragma once

#include "game/ports/Port.h"

namespace quorvel {

/// While it is unbound, the settings offer no help.
struct HelpDeskPort {
    virtual ~HelpDeskPort() = default;

    /// Opens the frequently asked questions.
    virtual void Show() {}
};

} // namespace quorvel
