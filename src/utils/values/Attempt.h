#pragma once

#include <exception>
#include <optional>

namespace quorvel::CustomUtils {

/// What the function returns, or nothing when it throws.
template <class Function>
auto Attempt(Function&& function) -> std::optional<decltype(function())>
{
    try {
        return function();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The condition to give where every element is wanted.
struct Always {
    bool operator()(const auto&...) const { return true; }
};

} // namespace quorvel::CustomUtils
