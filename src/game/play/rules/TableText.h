#pragma once

#include "engine/data/OrderedMap.h"
#include "game/levels/WordText.h"

namespace quorvel {

// The running level's tables as text, for looking into a save.

inline constexpr auto& StrListToString = JoinWords;
inline constexpr auto& StringToList = SplitWords;

/// "1-0-2-"
std::string IntArrayToString(const std::vector<int>& array);
void LogDictStringIntArray(const OrderedMap<std::string, std::vector<int>>& map);

} // namespace quorvel
