#pragma once

#include "engine/storage/Preferences.h"

#include <algorithm>

namespace quorvel {

/// Far beyond what play produces, and far from overflowing when counts are added up.
inline constexpr int MaxStoredCount = 1'000'000;

inline int LoadCount(std::string_view key, int fallback = 0)
{
    return std::clamp(Preferences::GetInt(key, fallback), 0, MaxStoredCount);
}

} // namespace quorvel
