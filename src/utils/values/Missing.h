#pragma once

#include <cstddef>
#include <optional>
#include <type_traits>

namespace quorvel::CustomUtils {

/// A pointer, a Ref, an optional: what may stand for no value at all.
template <class T>
concept Nullable = !std::is_array_v<T> && requires(const T& value) {
    *value;
    static_cast<bool>(value);
};

/// Always false for a plain value.
template <class T>
bool IsMissing(const T& value)
{
    if constexpr (Nullable<T>)
        return !value;
    else
        return std::is_null_pointer_v<T> || std::is_same_v<T, std::nullopt_t>;
}

} // namespace quorvel::CustomUtils
