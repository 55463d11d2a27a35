#pragma once

#include "engine/core/Result.h"
#include "support/driver/Device.h"

#include <iosfwd>

namespace quorvel {

/// Launches the game, does what each line says and closes it. docs/driver.md lists the lines. A failure names the
/// line and says what was on screen.
Status RunScript(const AppOptions& options, std::istream& script, std::ostream& output,
                 Device::Writing writing = Device::Writing::Awaited);

} // namespace quorvel
