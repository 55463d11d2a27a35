/*
 * Checks word lookup against the shipped list, at its edges and in between, and the separate
 * filter for offensive words. The tests add a Dictionary to the scene and then reach it through
 * Instance. The filter does not take words out of the dictionary: a word can be known and
 * offensive at once.
 */
#include "game/levels/Dictionary.h"

#include "game/levels/LevelResources.h"
#include "game/levels/LoadResource.h"
#include "game/levels/WordOffensiveClass.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using DictionaryTest = EngineTest;

TEST_F(DictionaryTest, KnowsRealWordsOfBothSpellingsInAnyCase)
{
    Scene::Root().AddChild<Dictionary>("Dictionary");

    // Accented words lose their accents, and the dictionary has everyday words that are newer than its sources.
    for (const char* word : {"Fox", "FOX", "fox", "aardvark", "zygote", "COLOR", "COLOUR", "GREY", "TEAMS", "cafe",
                             "CLICHE", "entree", "fete", "saute", "APP", "bio", "chai", "intro", "koi", "repo",
                             // The first and the last line.
                             "aah", "ZYMURGY"})
        EXPECT_TRUE(Dictionary::Instance()->HasWord(word)) << word;
    // Several of these probe the ends of the search: "aa" sorts just before the first line,
    // "zymurgys" and "zzzz" after the last, and "zymurg" is only the beginning of a word.
    for (const char* word : {"", "A", "FOXX", "LONDON", "cat's", "zzzz", "aa", "zymurgys", "zymurg"})
        EXPECT_FALSE(Dictionary::Instance()->HasWord(word)) << word;
}

TEST_F(DictionaryTest, FindsEveryWordOfItsListAndNothingBetweenTwoOfThem)
{
    Scene::Root().AddChild<Dictionary>("Dictionary");
    const std::string text = *LoadResourceText(LevelResources::DictionaryWords);
    std::size_t words = 0;
    for (std::size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        // The last line may lack a line feed; find then returns npos and the size of the text is
        // used. For "ab\ncd" the words end at 2 and 5, and the next start, 6, stops the loop.
        end = std::min(text.find('\n', start), text.size());
        const std::string word = text.substr(start, end - start);
        ASSERT_TRUE(Dictionary::Instance()->HasWord(word)) << word;
        // Sorts after it, and before the next.
        ASSERT_FALSE(Dictionary::Instance()->HasWord(word + "\x01")) << word;
        ++words;
    }
    // An empty list would pass the loop without a single check, so the count has to be tested too.
    EXPECT_GT(words, 50'000);
}

TEST_F(DictionaryTest, OffensiveWordsMatchWholeAndWithTheirInflections)
{
    Scene::Root().AddChild<Dictionary>("Dictionary");
    const auto& filter = Scene::Root().AddChild<WordOffensiveClass>("Filter");
    // Gives the filter a frame to get ready before it is asked.
    Step();

    for (const char* word : {"Shit", "SLUTS", "pissed"}) {
        EXPECT_TRUE(Dictionary::Instance()->HasWord(word)) << word;
        EXPECT_TRUE(filter.IsContainsWordOffensive(word)) << word;
    }
    // Words whose everyday sense is innocent are not filtered.
    for (const char* word : {"CLASS", "SPICES", "TITLE", "GRAPE", "PISTOL", "", "tit", "COCK", "chink", "dyke", "shag"})
        EXPECT_FALSE(filter.IsContainsWordOffensive(word)) << word;
}

} // namespace
} // namespace quorvel
