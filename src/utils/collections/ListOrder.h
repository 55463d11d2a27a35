#pragma once

#include "utils/collections/CompareUtil.h"
#include "utils/math/FreshGenerator.h"

#include <algorithm>

/// Ordering in place; each returns the list. Elements that compare equal keep their order.
namespace quorvel::CustomUtils::ListUtils {

/// Takes a comparison like those of CompareUtil.
auto& Sort(auto& list, auto comparison)
{
    std::stable_sort(std::begin(list), std::end(list),
                     [&](const auto& a, const auto& b) { return comparison(a, b) < 0; });
    return list;
}
auto& Sort2(auto& list, auto comparison)
{
    return Sort(list, comparison);
}

/// True first.
auto& SortBool(auto& list, auto toBool)
{
    return Sort(list, CompareUtil::CreateBoolCompare(toBool));
}
auto& SortAscending(auto& list, auto toKey)
{
    return Sort(list, CompareUtil::CreateSmallerCompare(toKey));
}
auto& SortDescending(auto& list, auto toKey)
{
    return Sort(list, CompareUtil::CreateBiggerCompare(toKey));
}
template <class Value>
auto& SortPriority(auto& list, auto convert, std::vector<Value> values)
{
    return Sort(list, CompareUtil::Priority(convert, std::move(values)));
}

auto& Shuffle(auto& list)
{
    FreshGenerator().Shuffle(list);
    return list;
}

} // namespace quorvel::CustomUtils::ListUtils
