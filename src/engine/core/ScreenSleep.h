#pragma once

#include "engine/core/PerRun.h"

namespace quorvel {

/// While it is set, the window holds off the screen saver.
inline RunValue<bool> KeepScreenAwake;

} // namespace quorvel
