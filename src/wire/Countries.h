#pragma once

#include <string>
#include <string_view>

namespace quorvel::wire {

/// The English name of a region by its two letters in either case ("de" is "Germany"), from the system's list of
/// countries; empty for a code that names none.
std::string CountryName(std::string_view code);

/// The region's two letters in upper case when they name a country; "US" otherwise.
std::string CountryCodeOr(std::string_view code);

} // namespace quorvel::wire
