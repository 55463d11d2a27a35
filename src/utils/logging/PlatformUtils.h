#pragma once

#include "engine/core/BuildFlags.h"

/// The build flags. The game behaves as its phone build does.
namespace quorvel::CustomUtils::PlatformUtils {

inline constexpr bool PLATFORM_ANDROID = true;
inline constexpr bool PLATFORM_IOS = false;
inline constexpr bool IN_EDITOR = false;
inline constexpr bool CLOUD_PROD = true;
inline constexpr bool CHEAT = IsCheatBuild;
inline constexpr bool CHEAT_IN_EDITOR = CHEAT && IN_EDITOR;
inline constexpr bool EDITOR_CHEAT_CLOUD_DEV = CHEAT_IN_EDITOR && !CLOUD_PROD;
inline constexpr bool PRODUCTION_NO_CHEAT = CLOUD_PROD && !CHEAT;

} // namespace quorvel::CustomUtils::PlatformUtils
