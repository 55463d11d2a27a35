#pragma once

#include "utils/collections/ListCopies.h"

#include <optional>
#include <vector>

namespace quorvel::CustomUtils::CustomCalculatingUtils {

/// Picks an index with a chance in proportion to its rate; -1 when there are none. Rates that add up to neither 1 nor
/// 100 still work, and are logged.
int RatelyRandomIndex(const std::vector<float>& rates);
/// The pick for a roll between 0 and the total.
int RateIndexAt(const std::vector<float>& rates, float roll);

int RatelyRandomIndex(const auto& items, auto getRate)
{
    std::vector<float> rates;
    return RatelyRandomIndex(ListUtils::AddList(rates, items, getRate));
}

// These throw for an empty list.

auto RatelyRandom(const auto& items, auto getRate, int& index)
{
    index = RatelyRandomIndex(items, getRate);
    return ListUtils::Get(items, index);
}
auto RatelyRandom(const auto& items, auto getRate)
{
    return ListUtils::Get(items, RatelyRandomIndex(items, getRate));
}
auto RatelyRandom(const auto& items, const std::vector<float>& rates)
{
    if (items.size() != rates.size()) {
        throw std::invalid_argument(
            fmt::format("RatelyRandom(): list.Count != rateList.Count: {} != {}", items.size(), rates.size()));
    }
    return ListUtils::Get(items, RatelyRandomIndex(rates));
}

/// The index of the nearest value in an ascending list; a tie goes to the lower one. A value below the first element
/// gives 0 and one above the last the last index, whatever lies between; otherwise the first neighbouring pair that
/// holds the value decides, or -1 when none does. An empty list throws.
int ChooseNearest(const std::vector<int>& list, int inputValue);

} // namespace quorvel::CustomUtils::CustomCalculatingUtils

namespace quorvel {

template <class T>
concept IWeighted = requires(const T& item) {
    {
        item.Weight
    } -> std::convertible_to<int>;
};

namespace WeightedRandomization {

/// With a chance in proportion to its weight; the first when all are 0, and -1 when there are none. A total that is
/// negative or too large for an int throws std::out_of_range.
int ChooseIndex(const std::vector<int>& weights);

/// Nothing for an empty list.
template <IWeighted T>
std::optional<T> Choose(const std::vector<T>& items)
{
    const int index = ChooseIndex(CustomUtils::ListUtils::ToList(items, &T::Weight));
    return index < 0 ? std::nullopt : std::optional(CustomUtils::ListUtils::Get(items, index));
}

} // namespace WeightedRandomization
} // namespace quorvel
