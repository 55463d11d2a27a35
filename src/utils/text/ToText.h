#pragma once

#include "engine/core/Lifetime.h"
#include "engine/data/EnumNames.h"
#include "utils/values/Missing.h"

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>

namespace quorvel::CustomUtils {

/// The text form of any value, as logs and messages show it: "True", "1.5", an enum's name, what ToString() or Name()
/// gives, and failing all those the name of its type. A missing value is the empty text.
template <class T>
std::string ToText(const T& value)
{
    if constexpr (std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>)
        return {};
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return IsMissing(value) ? std::string() : std::string(std::string_view(value));
    else if constexpr (Nullable<T>)
        return value ? ToText(*value) : std::string();
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<T>)
        return fmt::to_string(value);
    else if constexpr (NamedEnum<T>)
        return EnumName(value);
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_base_of_v<std::exception, T>)
        return fmt::format("{}: {}", ShortTypeName(typeid(value)), value.what());
    else if constexpr (requires { value.ToString(); })
        return value.ToString();
    else if constexpr (requires { value.Name(); })
        return value.Name();
    else if constexpr (requires { value.first, value.second; })
        return fmt::format("[{}, {}]", ToText(value.first), ToText(value.second));
    else if constexpr (requires { value.x, value.y; })
        return fmt::format("({}, {})", value.x, value.y);
    else
        return ShortTypeName(typeid(value));
}

/// ToText, to be passed as a function.
struct OwnText {
    std::string operator()(const auto& value) const { return ToText(value); }
};

/// A parameter that takes any value and keeps its text form, so that the function need not be a template.
struct AnyText {
    AnyText() = default;
    AnyText(const auto& value) : Text(ToText(value)) {}

    std::string Text;
};

} // namespace quorvel::CustomUtils
