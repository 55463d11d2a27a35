#include "utils/math/WeightedChoice.h"

#include "utils/logging/LogUtils.h"
#include "utils/math/FreshGenerator.h"

namespace quorvel {

using namespace CustomUtils;

int CustomCalculatingUtils::RatelyRandomIndex(const std::vector<float>& rates)
{
    const float total = ListUtils::Total(rates);
    if (total != 1 && total != 100)
        Log::Info(LogUtils::LogStringError(fmt::format("RatelyGenerate warning: total rate = {}", total)));
    return RateIndexAt(rates, Random().Range(0.f, total));
}

int CustomCalculatingUtils::RateIndexAt(const std::vector<float>& rates, float roll)
{
    // A roll of the very total passes every rate, and must not land on an item that has no chance.
    int lastPositive = ListUtils::LastIndex(rates);
    float sum = 0;
    for (const auto& rate : ListUtils::ItemWrappers(rates)) {
        sum += rate.v;
        if (sum > roll)
            return rate.i;
        if (rate.v > 0)
            lastPositive = rate.i;
    }
    return lastPositive;
}

int CustomCalculatingUtils::ChooseNearest(const std::vector<int>& list, int inputValue)
{
    // Both ends are asked first, then the first pair around the value, so that a list that does not ascend gets a
    // settled answer too.
    if (inputValue < ListUtils::First(list))
        return 0;
    if (inputValue > list.back())
        return ListUtils::LastIndex(list);
    if (list.size() == 1)
        return 0;
    for (int above = 1; above < ListUtils::Count(list); ++above) {
        const std::int64_t low = ListUtils::Get(list, above - 1);
        const std::int64_t high = ListUtils::Get(list, above);
        if (low <= inputValue && inputValue <= high)
            return high - inputValue < inputValue - low ? above : above - 1;
    }
    return -1;
}

int WeightedRandomization::ChooseIndex(const std::vector<int>& weights)
{
    const std::int64_t total = std::accumulate(weights.begin(), weights.end(), std::int64_t{0});
    if (total < 0 || !std::in_range<int>(total))
        throw std::out_of_range("The total weight is out of range.");

    const int roll = FreshGenerator().Range(0, static_cast<int>(total));
    std::int64_t end = 0;
    for (const auto& weight : ListUtils::ItemWrappers(weights)) {
        end += weight.v;
        if (end > roll && weight.v > 0)
            return weight.i;
    }
    return weights.empty() ? -1 : 0;
}

} // namespace quorvel
