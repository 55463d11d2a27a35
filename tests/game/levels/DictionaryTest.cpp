#include "game/levels/Dictionary.h"

#include "game/levels/WordOffensiveClass.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using DictionaryTest = EngineTest;

TEST_F(DictionaryTest, KnowsRealWordsOfBothSpellingsInAnyCase)
{
    Scene::Root().AddChild<Dictionary>("Dictionary");

    for (const char* word : {"Fox", "FOX", "fox", "aardvark", "zygote", "COLOR", "COLOUR", "GREY", "TEAMS"})
        EXPECT_TRUE(Dictionary::Instance()->HasWord(word)) << word;
    for (const char* word : {"", "A", "FOXX", "LONDON", "cat's", "zzzz"})
        EXPECT_FALSE(Dictionary::Instance()->HasWord(word)) << word;
}

TEST_F(DictionaryTest, OffensiveWordsMatchWholeAndWithTheirInflections)
{
    Scene::Root().AddChild<Dictionary>("Dictionary");
    const auto& filter = Scene::Root().AddChild<WordOffensiveClass>("Filter");
    Step();

    for (const char* word : {"Shit", "SLUTS", "pissed"}) {
        EXPECT_TRUE(Dictionary::Instance()->HasWord(word)) << word;
        EXPECT_TRUE(filter.IsContainsWordOffensive(word)) << word;
    }
    for (const char* word : {"CLASS", "SPICES", "TITLE", "GRAPE", "PISTOL", ""})
        EXPECT_FALSE(filter.IsContainsWordOffensive(word)) << word;
}

} // namespace
} // namespace quorvel
