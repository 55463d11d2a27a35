/*
 * Checks a word filter that is loaded from a text with one word per line and then either tells
 * whether a name holds a listed word or replaces the matches in a message with stars. The rules
 * for where a word begins and ends are the same in both uses.
 */
#include "wire/NameFilter.h"

#include <gtest/gtest.h>

namespace quorvel::wire {
namespace {

NameOffensive Filter(std::string_view list)
{
    NameOffensive filter;
    filter.Load(list);
    return filter;
}

TEST(NameFilterTest, FindsListedWordsInAnyCaseAsWholeWordsOrBetweenUnderscores)
{
    const NameOffensive filter = Filter("darn\nheck\r\n");
    // One plural "s" still matches, other added letters do not. Underscores and digits end a word;
    // accented letters count as letters, so "ÉDARN" is one longer word. Some cases match without
    // being on the list given here: the filter also has words of its own, which ListWord does not
    // show.
    const struct {
        std::string_view text;
        bool found;
    } cases[] = {
        {"darn", true},       {"DaRn it", true},    {"darns", true},      {"darny", false},
        {"darnss", false},    {"undarn", false},    {"xx_darn_yy", true}, {"xx_darns", true},
        {"xxdarn_yy", false}, {"a-heck!", true},    {"Heckler", false},   {"motherfuckers2", true},
        {"FUCK", true},       {"Über DARN", true},  {"ÉDARN", false},     {"ÜberHECK", false},
        {"", false},          {"Fine name", false},
    };
    for (const auto& [text, found] : cases)
        EXPECT_EQ(filter.IsContainsNameOffensive(text), found) << text;
    // The second line ended in a carriage return, which must not become part of the word.
    EXPECT_EQ(filter.ListWord(), (std::vector<std::string>{"darn", "heck"}));
}

TEST(NameFilterTest, EmptyLinesAreNoWords)
{
    // An empty line once matched at every word boundary: every name was refused and every chat line starred.
    const NameOffensive filter = Filter("darn\n\n   \nheck\n");
    // The line of three spaces is dropped like the empty one.
    EXPECT_EQ(filter.ListWord().size(), 2U);
    EXPECT_FALSE(filter.IsContainsNameOffensive("Ada Lovelace"));
    EXPECT_EQ(filter.ProcessOffensiveMessage("Hello team, good luck"), "Hello team, good luck");
    EXPECT_FALSE(Filter("").IsContainsNameOffensive("anything"));
}

TEST(NameFilterTest, CensorsEachMatchInListOrder)
{
    const NameOffensive filter = Filter("darn\nheck\n");
    // The plural "s" is starred with its word, while punctuation and underscores stay.
    EXPECT_EQ(filter.ProcessOffensiveMessage("Darn, what the heck? darns_heck fuckface."),
              "***, what the ***? ***_*** ***.");
    EXPECT_EQ(filter.ProcessOffensiveMessage("Nothing to see"), "Nothing to see");
    EXPECT_EQ(filter.ProcessOffensiveMessage("héck darn"), "héck ***");
    // A word holding expression syntax is still a plain word.
    EXPECT_TRUE(Filter("a.b\n").IsContainsNameOffensive("a.b"));
    // The dot stands for itself and not for an arbitrary character.
    EXPECT_FALSE(Filter("a.b\n").IsContainsNameOffensive("axb"));
}

TEST(NameFilterTest, TheShippedListLoadsAndHasNoEmptyWords)
{
    NameOffensive filter;
    ASSERT_TRUE(filter.LoadFile());
    // Stops here on an empty list, since the loop below would otherwise pass without checking
    // anything.
    ASSERT_FALSE(filter.ListWord().empty());
    for (const std::string& word : filter.ListWord())
        EXPECT_FALSE(word.empty());
    EXPECT_TRUE(filter.IsContainsNameOffensive("Big_SHIT_99"));
    EXPECT_FALSE(filter.IsContainsNameOffensive("Player_1234"));
    // A longer word that merely contains an offensive one has to stay allowed.
    EXPECT_FALSE(filter.IsContainsNameOffensive("Scunthorpe"));
}

} // namespace
} // namespace quorvel::wire
