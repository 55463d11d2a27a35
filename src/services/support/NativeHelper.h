#pragma once

#include "engine/core/Lifetime.h"

#include <functional>
#include <string>

namespace quorvel::NativeHelper {

/// The player's country for analytics and the leaderboards: the region of the locale in upper case, "US" when it
/// names none.
std::string GetCountry();
/// The English name of that country, "Unknown" for a code this table lacks.
std::string GetCountryName();

} // namespace quorvel::NativeHelper
