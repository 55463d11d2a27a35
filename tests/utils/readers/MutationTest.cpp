/*
 * Feeds thousands of damaged texts to the date, pair, JSON, CSV and save readers and checks
 * properties that must hold for any input. Mutations makes the texts, Survives runs a reader over
 * them, and each test passes a lambda that asserts its property and returns whether the text was
 * accepted. What is read must usually survive being written and read again; tables and saves are
 * checked against a size bound instead.
 */
#include "engine/core/Random.h"
#include "support/EngineTest.h"
#include "utils/collections/DictionaryUtils.h"
#include "utils/dates/DateTimeUtils.h"
#include "utils/files/TextRecord.h"
#include "utils/pairs/TwoItemsPair.h"
#include "utils/readers/CSVReader.h"
#include "utils/readers/JsonObjectExtensions.h"

namespace quorvel::CustomUtils {
namespace {

// The readers take any bytes. These tests mean the most under the sanitizers.
using MutationTest = EngineTest;

/// Some thousands of texts, each a few random edits away from a valid one.
std::vector<std::string> Mutations(const std::string& valid)
{
    const std::vector<std::string> spice{"-", ":", ",", "/", "\"", "\n", "[", "{", "e99", "2147483647", "0", "é"};
    std::vector<std::string> texts(3000, valid);
    for (std::string& text : texts) {
        for (int edits = Random().Range(1, 5); edits > 0; --edits) {
            const auto anyPlace = [&] {
                // The place may equal the text's size, which substr and replace accept; one
                // further would throw out_of_range. The size is read on each call because earlier
                // edits change it.
                return static_cast<std::size_t>(Random().Range(0, ListUtils::Count(text) + 1));
            };
            // One edit can delete, insert a token that matters to some format, insert a random
            // byte, or repeat the tail of the text.
            const std::string additions[] = {
                "", ListUtils::Random(spice), {static_cast<char>(Random().Next())}, text.substr(anyPlace())};
            const std::size_t place = anyPlace();
            const std::size_t length = Random().Range(0, 3);
            // The length may reach past the end, where replace stops at the last character. A
            // length of 0 is a pure insertion.
            text.replace(place, length, ListUtils::Random(additions));
        }
    }
    return texts;
}

/// `read` says whether it accepted the text. The mutations must reach both answers.
void Survives(const std::string& valid, const std::function<bool(const std::string&)>& read)
{
    const auto texts = Mutations(valid);
    const int accepted = ListUtils::CountIf(texts, read);
    // If nothing were accepted or nothing refused, the properties would be tested on one kind of
    // input only, so both counts must be non-zero.
    EXPECT_GT(accepted, 0) << valid;
    EXPECT_LT(accepted, ListUtils::Count(texts)) << valid;
}

TEST_F(MutationTest, ADateThatIsReadCanBeWrittenAndReadAgain)
{
    using namespace DateTimeUtils;
    for (const char* valid : {"2024/03/05-08:30:15", "20240305-083015", "03/05/2024 08:30:15"}) {
        Survives(valid, [](const std::string& text) {
            DateTime date;
            // The result is ignored, as this call is only made to run the parser on the damaged
            // text.
            TryParse_hhmm(text);
            // A later parser runs only when the ones before it refused the text. The round trip
            // below is checked even when all three refuse, so date must then still hold a writable
            // value.
            const bool isRead =
                CanParse_yyyymmddhhmmss(text, date) || CanParse_ddmmyyyy(text, date) || CanParseToDateTime(text, date);
            EXPECT_EQ(ToDateTime(DateTimeToString(date)), date) << text;
            return isRead;
        });
    }
}

TEST_F(MutationTest, PairsThatAreReadCanBeWrittenAndReadAgain)
{
    using namespace TwoItemsPairUtils;
    Survives("coin:100, hint:2,coin:7", [](const std::string& text) {
        const Rewards rewards = ToRewardsTwoItemsPairs(text);
        EXPECT_EQ(ToRewardsTwoItemsPairs(ToRewardsString(rewards)), rewards) << text;
        // A repeated key gives two pairs but one dictionary entry. The valid text names coin
        // twice, so its three pairs allow at most two entries.
        EXPECT_LE(DictionaryUtils::ToStringIntDictionary(text).size(), rewards.size()) << text;
        return !rewards.empty();
    });
}

TEST_F(MutationTest, JsonThatIsReadCanBeWrittenAndReadAgain)
{
    Survives(R"json({"code":"(1,200)","ok":[true,-1.5e3,{"a":"\u00e9"}]})json", [](const std::string& text) {
        const auto json = Json::Parse(text);
        if (json)
            EXPECT_EQ(*Json::Parse(json->Dump()), *json) << text;
        // Accepting takes both valid JSON and a non-zero code. The unedited "(1,200)" reads as
        // -1200, since parentheses mark a negative and the comma is grouping.
        return json && JsonObjectExtensions::tryParseJsonInt(*json, "code") != 0;
    });
}

TEST_F(MutationTest, TablesAndSavesNeverGiveMoreThanTheyHold)
{
    Survives("id,name\r\n1,\"Bee\"", [](const std::string& text) {
        const auto rows = CSVReader::Read(text);
        // A row costs at least a line break and one character on top of the header, so there can
        // be at most half as many rows as bytes.
        EXPECT_LE(rows.size(), text.size() / 2);
        return !rows.empty();
    });
    Survives(EncodeTextRecord("{\"coins\":1}"), [](const std::string& bytes) {
        const auto text = DecodeTextRecord(bytes);
        // A refused record counts as empty text and meets the bound; an accepted one must not
        // decode to more bytes than it had.
        EXPECT_LE(text.ValueOr("").size(), bytes.size());
        return bool(text);
    });
}

} // namespace
} // namespace quorvel::CustomUtils
