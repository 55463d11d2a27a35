/*
 * Lists the values of a described enum through Boost.Describe and turns such lists into names.
 */
#pragma once

#include "engine/data/EnumNames.h"

#include <algorithm>
#include <string>
#include <vector>

/// For enums that QUORVEL_ENUM has named.
namespace quorvel::CustomUtils::EnumUtils {

/// Every value once, in ascending order.
template <NamedEnum Enum>
std::vector<Enum> ToEnumArray()
{
    std::vector<Enum> values;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>(
        [&](auto enumerator) { values.push_back(enumerator.value); });
    // Enumerators may share a value, and unique drops only neighbours, so the sort must come
    // first: 2, 1, 2 becomes 1, 2.
    std::ranges::sort(values);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// A list passed in keeps its order and its repeats.
template <NamedEnum Enum>
std::vector<std::string> ToStringArray(const std::vector<Enum>& values = ToEnumArray<Enum>())
{
    std::vector<std::string> names;
    std::ranges::transform(values, std::back_inserter(names), EnumName<Enum>);
    return names;
}

} // namespace quorvel::CustomUtils::EnumUtils
