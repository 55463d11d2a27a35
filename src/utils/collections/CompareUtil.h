#pragma once

#include "utils/values/OtherUtils.h"

#include <algorithm>
#include <functional>
#include <vector>

/// A comparison answers -1 when `a` comes first, 1 when `b` does, and otherwise 0.
namespace quorvel::CustomUtils::CompareUtil {

namespace detail {

constexpr int Ascending(const auto& a, const auto& b)
{
    return (a > b) - (a < b);
}

} // namespace detail

/// True first.
constexpr int BoolCompare(bool a, bool b)
{
    return detail::Ascending(b, a);
}
constexpr int BoolCompareReverse(bool a, bool b)
{
    return detail::Ascending(a, b);
}
constexpr int SmallerIntCompare(int a, int b)
{
    return detail::Ascending(a, b);
}
constexpr int BiggerIntCompare(int a, int b)
{
    return detail::Ascending(b, a);
}
constexpr int SmallerFloatCompare(float a, float b)
{
    return detail::Ascending(a, b);
}
constexpr int BiggerFloatCompare(float a, float b)
{
    return detail::Ascending(b, a);
}

auto CreateSmallerCompare(auto toKey)
{
    return [toKey](const auto& a, const auto& b) {
        return detail::Ascending(std::invoke(toKey, a), std::invoke(toKey, b));
    };
}
auto CreateBiggerCompare(auto toKey)
{
    return [smaller = CreateSmallerCompare(toKey)](const auto& a, const auto& b) { return smaller(b, a); };
}
auto CreateBoolCompare(auto toBool)
{
    return CreateBiggerCompare(toBool);
}

/// Elements come in the order in which `values` lists what they convert to, and the others last.
template <class Value>
auto Priority(auto convert, std::vector<Value> values)
{
    return CreateSmallerCompare([convert, values = std::move(values)](const auto& element) {
        const auto& converted = std::invoke(convert, element);
        const auto matches = [&](const Value& value) { return OtherUtils::equals(converted, value); };
        return std::ranges::find_if(values, matches) - values.begin();
    });
}

} // namespace quorvel::CustomUtils::CompareUtil
