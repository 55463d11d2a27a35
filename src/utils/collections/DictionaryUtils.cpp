/*
 * Fixes the separators and value types for the SplitToDictionary template, which does the parsing.
 */
#include "utils/collections/DictionaryUtils.h"

namespace quorvel::CustomUtils::DictionaryUtils {

OrderedMap<std::string, std::string> SplitToDictionaryStringString(std::string_view text, std::string_view splitter,
                                                                   std::string_view keyValueSplitter, bool removeSpaces)
{
    return SplitToDictionary<std::string>(text, splitter, keyValueSplitter, OwnText{}, OwnText{}, removeSpaces);
}

OrderedMap<std::string, std::string> ToStringStringDictionary(std::string_view text)
{
    return SplitToDictionaryStringString(text, ",", ":", true);
}

OrderedMap<std::string, int> ToStringIntDictionary(std::string_view text)
{
    // For "a:1, a:2" soFar is 0 and then 1, which gives 3. The sum is taken in 64 bits so that it
    // can be checked before it is narrowed.
    const auto add = [](const std::string& amount, int soFar) {
        const std::int64_t sum = std::int64_t{soFar} + StringUtils::ToInt(amount);
        // SplitToDictionary logs this and returns an empty dictionary, so one overflow loses the
        // other keys too.
        if (!std::in_range<int>(sum))
            throw std::overflow_error("The sum is too large.");
        return static_cast<int>(sum);
    };
    return SplitToDictionary<int>(text, ",", ":", OwnText{}, add, true);
}

} // namespace quorvel::CustomUtils::DictionaryUtils
