#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

/// The build's version, from assets/services/version.json, read once on first use. `buildNumber` is what the
/// required-version check compares with the cloud's, and what the start-up screen shows beside the version.
struct GameVersion {
    std::string versionString;
    std::int32_t buildNumber = 0;

    static const GameVersion& Get();
};

} // namespace quorvel
