/*
 * Looks words up in the shipped dictionary through a local database and checks the wording of what
 * comes back. Single words go through MeaningsOf, which starts a read, runs the engine until the
 * callback has answered and returns the texts in their stored order. The sweep over the answer
 * lists instead starts all its reads first, collects complaints in shared lists and waits once for
 * the whole lot.
 */
#include "engine/storage/Resources.h"
#include "game/levels/WordText.h"
#include "platform/local/LocalRealtimeDatabase.h"
#include "support/EngineTest.h"

#include <regex>
#include <set>
#include <sstream>

namespace quorvel {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class ShippedMeaningsTest : public EngineTest {
protected:
    std::vector<std::string> MeaningsOf(const std::string& word)
    {
        // The callback writes into this local, so the function must not return before the reply is
        // in; the wait below sees to that.
        std::optional<Json> reply;
        database.ReadOnce(owner, "dict/" + word, [&](Result<Json> result) { reply = *result; });
        EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));

        std::vector<std::string> texts;
        // A reply that is not an array gives an empty list, so a test for a word without meanings
        // can simply expect no texts.
        if (const auto* array = reply.value().AsArray()) {
            for (const Json& text : *array)
                texts.push_back(*text.AsText());
        }
        return texts;
    }

    LocalRealtimeDatabase database;
};

TEST_F(ShippedMeaningsTest, ThreeNumberedSensesComeCommonestFirstAndWithoutExamples)
{
    // ElementsAre also fixes the count: a fourth sense would fail as surely as a wrong first one.
    EXPECT_THAT(MeaningsOf("ground"),
                ElementsAre("1.(noun) the solid part of the earth's surface", StartsWith("2.("), StartsWith("3.(")));
    EXPECT_THAT(MeaningsOf("eat").at(0), "1.(verb) take in solid food");
}

TEST_F(ShippedMeaningsTest, InflectionsLeadToTheirBaseWord)
{
    // The first pair names its type so that the bare braces after it can be deduced. "hoped" and
    // "hopped" differ by one doubled letter and must still lead to different base words.
    for (const auto& [word, lead] : {std::pair{"teams", "plural of team: "},
                                     {"geese", "plural of goose: "},
                                     {"hoped", "form of hope: "},
                                     {"hopped", "form of hop: "},
                                     {"stepped", "form of step: "},
                                     {"oldest", "form of old: "},
                                     {"ate", "form of eat: "}})
        EXPECT_THAT(MeaningsOf(word), Contains(HasSubstr(lead)));
    // These end like inflections, in "ed", "er" and "s", but are base words. The pattern looks for
    // "form of" or "plural of" directly after the bracket that closes the part of speech.
    for (const char* lookalike : {"seed", "offer", "brass"})
        EXPECT_THAT(MeaningsOf(lookalike), Each(Not(testing::ContainsRegex("\\) (form|plural) of "))));
}

TEST_F(ShippedMeaningsTest, NamesAndOffensiveSensesAreLeftOut)
{
    EXPECT_THAT(MeaningsOf("who").at(0), StartsWith("1.(pronoun) "));
    // Each also holds for an empty list, so the check for a meaning has to stand beside it.
    EXPECT_THAT(MeaningsOf("turkey"), testing::AllOf(Not(IsEmpty()), Each(Not(HasSubstr("republic")))));
    EXPECT_THAT(MeaningsOf("pansy"), ElementsAre(HasSubstr("garden plant")));
    EXPECT_THAT(MeaningsOf("shit"), IsEmpty());
    EXPECT_THAT(MeaningsOf("snafu"), Each(Not(HasSubstr("fuck"))));
}

TEST_F(ShippedMeaningsTest, EveryAnswerOfEveryListHasAMeaning)
{
    // A word that occurs in several lists is kept once, so it is read once and counted once below.
    std::set<std::string> answers;
    std::vector<std::string> lists{"dailychallenge", "words1.0.26"};
    for (int set = 1; set <= 7; ++set)
        lists.push_back("ABT_FTUE/set" + std::to_string(set) + "/words1.0.26");
    for (const auto& list : lists) {
        std::istringstream lines(Resources::LoadText(list).value());
        std::string names;
        // The first line holds the column names and is dropped.
        std::getline(lines, names);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream columns(line);
            std::string words;
            // Each round overwrites the text, so the third column is what remains: "1,1,stare -
            // tea" ends as "stare - tea". The stream then splits that at its spaces, and the lone
            // dashes are skipped.
            for (int column = 0; column < 3; ++column)
                std::getline(columns, words, ',');
            std::istringstream each(words);
            for (std::string word; each >> word;) {
                if (word != "-")
                    answers.insert(LowerCaseWord(word));
            }
        }
    }
    // With few or no answers the checks below would pass without having looked at much, so the
    // test stops here.
    ASSERT_GT(answers.size(), 3000u);

    // Each meaning is plain: no usage note, short enough to read at a glance, and not explaining the word by itself.
    std::size_t replies = 0;
    std::vector<std::string> bare, unplain;
    for (const auto& word : answers) {
        // The word is copied into the callback, which may run after the loop has moved on. The
        // counters and lists are shared by reference and have to outlive the wait below.
        database.ReadOnce(owner, "dict/" + word, [&, word](Result<Json> reply) {
            ++replies;
            if (!reply || !reply->AsArray() || reply->AsArray()->empty())
                bare.push_back(word);
            // A failed or non-array reply is replaced by an empty array, so it is reported once as
            // bare and has no texts to examine.
            for (const Json& meaning : reply && reply->AsArray() ? *reply->AsArray() : Json::Array()) {
                // Cuts off the sense number: "1.(verb) take in solid food" becomes "(verb) take in
                // solid food". Without a dot, find gives npos, adding one wraps to 0, and the
                // whole text stays.
                const auto text = meaning.AsText()->substr(meaning.AsText()->find('.') + 1);
                // The spaces put around the definition let the pattern below, which needs a
                // non-letter on both sides, also find the word at either end. "eat" is found in "
                // to eat " but not in " great ".
                const auto definition = " " + text.substr(text.find(") ") + 2) + " ";
                const bool isCircular = std::regex_search(definition, std::regex("[^a-z]" + word + "[^a-z]"));
                if (text.size() > 140 || text.find("' is ") != text.npos || isCircular)
                    unplain.push_back(word + ": " + text);
            }
        });
    }
    ASSERT_TRUE(RunUntil([&] { return replies == answers.size(); }));
    EXPECT_THAT(bare, IsEmpty());
    EXPECT_THAT(unplain, IsEmpty());
}

TEST_F(ShippedMeaningsTest, AnEverydaySenseComesFirst)
{
    EXPECT_THAT(MeaningsOf("swear").at(0), HasSubstr("promise"));
    EXPECT_THAT(MeaningsOf("plot").at(0), HasSubstr("story"));
    EXPECT_THAT(MeaningsOf("trench").at(0), Not(HasSubstr("military")));
}

TEST_F(ShippedMeaningsTest, AVerbFormHasNoObscureNounBesideIt)
{
    // A single matcher allows exactly one sense, so a noun listed after the verb form fails as
    // well.
    for (const char* form : {"sent", "tore", "won"})
        EXPECT_THAT(MeaningsOf(form), ElementsAre(StartsWith("1.(verb) form of ")));
}

} // namespace
} // namespace quorvel
