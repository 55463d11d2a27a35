#pragma once

namespace quorvel {

/// Whether the developer keys and overrides are built in (`-DQUORVEL_CHEAT=ON`).
inline constexpr bool IsCheatBuild = QUORVEL_CHEAT;

} // namespace quorvel
