/*
 * Checks the conversion between text and dictionaries, and the helpers that merge, query and build
 * them. A dictionary is turned into one line of text for comparison, which also pins the order of
 * its keys. Bad input is expected to give an empty result or a skipped entry and a logged error,
 * not an exception.
 */
#include "utils/collections/DictionaryUtils.h"

#include "support/EngineTest.h"
#include "utils/pairs/TwoItemsPair.h"

namespace quorvel::CustomUtils {
namespace {

using namespace DictionaryUtils;
using testing::ElementsAre;
using DictionaryUtilsTest = EngineTest;

std::string Line(const auto& dictionary)
{
    return ToOneLineStringDictionary(dictionary, "=", " ");
}

TEST_F(DictionaryUtilsTest, ReadsATextWholeOrNotAtAll)
{
    // Numbers under a repeated key add up, so b is 1 + 3 = 4 and keeps its first place.
    EXPECT_EQ(Line(ToStringIntDictionary("b:1, a:2,b:3")), "b=4 a=2");
    // Texts under a repeated key replace each other; a third part such as 9 and empty entries are
    // dropped.
    EXPECT_EQ(Line(ToStringStringDictionary("a:0,a:1:9,,b:2,")), "a=1 b=2");
    EXPECT_EQ(Line(SplitToDictionaryStringString("a b=>c;;d=>e", ";;", "=>", false)), "a b=c d=e");
    // A missing value, a value that is no number and a sum beyond the range of int each discard
    // the entries read before them.
    for (const char* text : {"a:1,b", "a:1,b:x", "a:2147483647,a:1"})
        EXPECT_EQ(Line(ToStringIntDictionary(text)), "") << text;
    EXPECT_EQ(Logged(Log::Channel::Error), std::vector<std::string>(3, "SplitToDictionary failed"));
}

TEST_F(DictionaryUtilsTest, WritesMergesAndBuilds)
{
    OrderedMap<std::string, int> scores{{"a", 1}};
    // `false` keeps values already there: a stays 1 and just b is added.
    PutParams(PutDictionary(scores, std::map<std::string, int>{{"a", 5}, {"b", 2}}, false), {{"c", 3}});
    int removed = 0;
    EXPECT_TRUE(RemoveKey(scores, "b", removed) && removed == 2);
    EXPECT_EQ(ToOneLineStringKey(scores) + " " + ToOneLineStringValue(scores), "a,c 1,3");
    EXPECT_THAT(ToValueList(scores), ElementsAre(1, 3));
    // Asks whether the given keys cover those of the dictionary, so the extra z does no harm.
    EXPECT_TRUE(ContainsAllKeys(scores, std::vector<std::string>{"a", "c", "z"}));
    EXPECT_EQ(TryGet(&scores, "c"), 3);
    // The keys are remainders and the last argument joins values: 1 + 3 = 4 under 1.
    EXPECT_EQ(Line(ToDictionary<int>(
                  std::vector{1, 2, 3}, [](int n) { return n % 2; }, std::plus{})),
              "1=4 0=2");
}

TEST_F(DictionaryUtilsTest, LogsAndSkipsAMissingKey)
{
    auto names =
        ToDictionary(std::vector{0, 1}, [](int n) { return std::pair(n ? std::optional(n) : std::nullopt, 7); });
    int value = 5;
    EXPECT_FALSE(ContainsKeyAndValueNotNull(TryPut(names, std::nullopt, 1), std::nullopt, value));
    // The failed lookup has reset `value` from 5 to 0.
    EXPECT_EQ(value + TryGet(names, std::nullopt), 0);
    EXPECT_EQ(Line(names), "1=7");
    EXPECT_THAT(Logged(Log::Channel::Error),
                ElementsAre("ToDictionary: a key is null.", "ToDictionary: item: 0", "Dictionary.put key null!",
                            "Dictionary.ContainsKey a key null!", "Dictionary.TryGet key null!"));
}

TEST_F(DictionaryUtilsTest, RewardTextsReadBackWholeOrNotAtAll)
{
    using namespace TwoItemsPairUtils;
    const std::pair<const char*, const char*> cases[] = {
        {"big coin:100, hint:2", "bigcoin:100,hint:2"},
        {"coin:-5,,hint:1:2,", "coin:-5,hint:1"},
        {"", ""},
        {"coin:100,hint", ""},
        {"coin:abc", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ToRewardsString(ToRewardsTwoItemsPairs(text)), expected);
    // Two errors for five texts: the empty one is valid and logs nothing.
    EXPECT_EQ(Logged(Log::Channel::Error), std::vector<std::string>(2, "SplitToTwoItemsPairs failed"));
}

} // namespace
} // namespace quorvel::CustomUtils
