/*
 * Holds two values of free types and turns lists of them into one line of text and back. When
 * reading, the types of the pair follow from what the two converters return; when writing, two
 * optional converters shape each half before ToText. Rewards are the ready-made case, with a name
 * and a whole amount.
 */
#pragma once

#include "utils/text/StringUtils.h"

#include <string>
#include <vector>

namespace quorvel::CustomUtils {

// Both members are value-initialised, so a number starts at 0.
template <class T1, class T2>
struct TwoItemsPair {
    T1 t1{};
    T2 t2{};

    /// "[coin,100]"
    std::string ToString() const { return fmt::format("[{},{}]", ToText(t1), ToText(t2)); }
    bool operator==(const TwoItemsPair&) const = default;
};

/// Lists of pairs as one line of text: "coin:100,hint:2".
namespace TwoItemsPairUtils {

/// Never throws: one bad item empties the whole list, and the failure is logged.
auto SplitToTwoItemsPairs(std::string_view text, auto stringToK, auto stringToV, bool removeSpaces)
{
    using Converted = decltype(StringUtils::SplitToKeyValuePair(text, ":", stringToK, stringToV));
    using Pairs = std::vector<TwoItemsPair<typename Converted::first_type, typename Converted::second_type>>;
    const auto take = [&](Pairs& pairs, const std::string& item) {
        // A doubled or trailing comma adds no pair and does not count as a bad item.
        if (item.empty())
            return;
        auto [key, value] = StringUtils::SplitToKeyValuePair(item, ":", stringToK, stringToV);
        pairs.push_back({std::move(key), std::move(value)});
    };
    return StringUtils::detail::ReadItems<Pairs>(text, ",", removeSpaces, "SplitToTwoItemsPairs failed", take);
}

template <class T1, class T2, class T1ToString = OwnText, class T2ToString = OwnText>
std::string ToOneLineStringFromListTwoItemsPairs(const std::vector<TwoItemsPair<T1, T2>>& pairs,
                                                 T1ToString t1ToString = {}, T2ToString t2ToString = {})
{
    std::string line;
    // Nothing is escaped, so a half that contains ':' or ',' will not read back as the same pair.
    for (const auto& [t1, t2] : pairs)
        StringUtils::AppendCustom(line, ToText(t1ToString(t1)) + ":" + ToText(t2ToString(t2)), ",");
    return line;
}

/// Names with their amounts.
using Rewards = std::vector<TwoItemsPair<std::string, int>>;

Rewards ToRewardsTwoItemsPairs(std::string_view rewardsString);
std::string ToRewardsString(const Rewards& rewards);

} // namespace TwoItemsPairUtils
} // namespace quorvel::CustomUtils
