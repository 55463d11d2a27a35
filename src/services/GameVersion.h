#pragma once

#include "game/GameVersion.h"
#include "game/hubs/SocialRecords.h"

#include <cstdint>

namespace quorvel {

/// Saved beside a feature's cloud text, it tells which record format that text holds.
struct VersionChecker {
    std::int32_t Version = 0;
};

} // namespace quorvel
