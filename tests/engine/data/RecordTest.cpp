/*
 * Turns structs into JSON text and back, with Stall as the wide example: nested records, enums,
 * maps, an optional and raw Json. The macro's list sets the keys and their order. The last two
 * tests go to Json itself.
 */
#include "engine/data/Record.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

enum class Metal : std::uint8_t { Tin, Gold };
QUORVEL_ENUM(Metal, Tin, Gold)

struct Price {
    // Absent from the record list below, so it stays out of the text.
    NotStored<int> TimesShown;
    std::string Item;
    int Coins = 100;

    bool operator==(const Price&) const = default;
};
QUORVEL_RECORD(Price, Item, Coins)

struct Stall {
    Price Best;
    std::vector<bool> Open{true};
    float Discount = 0;
    Metal Kind = Metal::Tin;
    DateTime Since;
    std::optional<Price> Offer;
    OrderedMap<Metal, std::vector<Price>> Stock;
    OrderedMap<int, double> Odds;
    Json Extra;

    bool operator==(const Stall&) const = default;
};
QUORVEL_RECORD(Stall, Best, Open, Discount, Kind, Since, Offer, Stock, Odds, Extra)

struct Forgetful {
    int Kept = 0;
    Price Forgotten;
};
// Forgotten is missing here without being NotStored, so the struct is not FullyDescribed.
QUORVEL_RECORD(Forgetful, Kept)

static_assert(FullyDescribed<Stall> && !FullyDescribed<Forgetful>);

TEST(Record, IsWrittenCompactlyInOrderAndReadsBack)
{
    // Gold goes into Stock before Tin, and the text keeps that order rather than the enum's. Metal
    // is written as a number when a value and by name when a key.
    const Stall stall{.Best{.Item = "a\"\n\1é"},
                      .Open{false, true},
                      .Discount = 0.1f,
                      .Kind = Metal::Gold,
                      .Since{2024, 3, 5},
                      .Stock{{Metal::Gold, {{.Coins = -1}}}, {Metal::Tin, {}}},
                      .Odds{{7, 2}},
                      .Extra = Json::Array{1, "x:", {}}};
    const std::string text = ToJson(stall);
    EXPECT_EQ(text, R"({"Best":{"Item":"a\"\n\u0001é","Coins":100},"Open":[false,true],"Discount":0.1,"Kind":1,)"
                    R"("Since":"03/05/2024 00:00:00","Offer":null,"Stock":{"Gold":[{"Item":"","Coins":-1}],"Tin":[]},)"
                    R"("Odds":{"7":2.0},"Extra":[1,"x:",null]})");
    EXPECT_EQ(*FromJson<Stall>(text), stall);
}

TEST(Record, KeepsItsDefaultsForMissingKeysAndNulls)
{
    // Open keeps {true} despite the null, Offer starts from a default Price, and 3.0 counts as the
    // integer 3.
    const Stall expected{.Offer = Price{.Coins = 3}};
    EXPECT_EQ(*FromJson<Stall>(R"({"Open":null,"Unknown":[1],"Best":{},"Offer":{"Coins":3.0}})"), expected);
}

TEST(Record, NamesThePlaceOfAWrongValue)
{
    // 3000000000 is over the int limit of 2147483647, 256 over the 255 of std::uint8_t, and 1e99
    // over the float limit of about 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"null", "Expected an object at $"},
        {R"({"Stock":{"Tin":[{},{"Coins":"3"}]}})", "Expected an integer at $.Stock.Tin[1].Coins"},
        {R"({"Best":{"Coins":3000000000}})", "Expected an integer in range at $.Best.Coins"},
        {R"({"Best":{"Coins":1.5}})", "Expected an integer at $.Best.Coins"},
        {R"({"Kind":256})", "Expected an integer in range at $.Kind"},
        {R"({"Discount":1e99})", "Expected a smaller number at $.Discount"},
        {R"({"Odds":{"x":1}})", "Expected another key at $.Odds.x"},
        {R"({"Since":"soon"})", "Expected a date at $.Since"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(FromJson<Stall>(text).Message(), message);
}

TEST(Json, AnswersBrokenTextWithAnError)
{
    using namespace std::string_literals;
    // The s suffix keeps the zero byte; a plain C string would end after {} and be valid. The run
    // of brackets must give an error, not exhaust the stack.
    for (const auto& text : {""s, "{"s, "[1,]"s, "1 2"s, "1e999"s, "\"\xFF\""s, "{}\0junk"s, std::string(100'000, '[')})
        EXPECT_FALSE(Json::Parse(text)) << text.substr(0, 10);
}

TEST(Json, WritesWhatItCannotHoldAsSomethingThatReadsBack)
{
    EXPECT_EQ(Json(Json::Array{"a\xFF", double{NAN}, 1e300}).Dump(), "[\"a\uFFFD\",null,1e+300]");
}

} // namespace
} // namespace quorvel
