#pragma once

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <optional>
#include <string>
#include <string_view>

/// Gives an enum's values their names, for EnumName and ParseEnum. At most 52.
#define QUORVEL_ENUM(Type, ...) BOOST_DESCRIBE_ENUM(Type, __VA_ARGS__)

namespace quorvel {

template <class Enum>
concept NamedEnum = boost::describe::has_describe_enumerators<Enum>::value;

/// The number as text for a value that has no name.
template <NamedEnum Enum>
std::string EnumName(Enum value)
{
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? name : std::to_string(static_cast<long long>(value));
}

template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view name)
{
    std::optional<Enum> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<Enum>>([&](auto enumerator) {
        if (name == enumerator.name)
            found = enumerator.value;
    });
    return found;
}

} // namespace quorvel
