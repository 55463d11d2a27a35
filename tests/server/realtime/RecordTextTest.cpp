#include "server/realtime/RecordText.h"

#include "server/realtime/TreeText.h"

#include <gtest/gtest.h>

#include <random>

// A record's text changed in place must be the text of the record read through, changed and written whole.

namespace quorvel::server {
namespace {

using wire::realtime::Path;

Path At(std::string_view text)
{
    Result<Path> path = Path::Parse(text);
    EXPECT_TRUE(path) << text;
    return path ? *path : Path();
}

/// What the record's text becomes through its value: "" for null.
std::string ThroughTheValue(std::string_view text, const Path& at, const Json& value)
{
    const Json after = wire::realtime::Normalized(wire::realtime::WithValueAt(Parsed(text), at, value));
    return after.IsNull() ? std::string() : after.Dump();
}

TEST(RecordText, ANodeSetInPlaceIsWhatTheValueSetWouldWrite)
{
    struct Case {
        std::string_view text;
        std::string_view at;
        std::string_view value;
    };
    const Case cases[] = {
        {R"({"a":1,"b":[1,2],"c":"x"})", "a", "2"},              // replaced in place
        {R"({"a":1,"b":[1,2],"c":"x"})", "d", R"({"e":true})"},  // added at the end
        {R"({"a":1,"b":[1,2],"c":"x"})", "a", "null"},           // the first member goes
        {R"({"a":1,"b":[1,2],"c":"x"})", "c", "null"},           // the last member goes
        {R"({"a":1,"b":[1,2],"c":"x"})", "b", "null"},           // one between goes
        {R"({"a":1})", "a", "null"},                             // the record goes with its last member
        {R"({"a":1})", "z", "null"},                             // nothing to remove
        {R"({"a":{"b":{"c":1}},"d":2})", "a/b/c", "null"},       // emptied maps go with it
        {R"({"a":{"b":{"c":1},"e":3},"d":2})", "a/b/c", "null"}, // as far as a map keeps another member
        {R"({"a":{"b":1}})", "a/x/y", R"("deep")"},              // maps made on the way down
        {R"({"a":5,"b":"t"})", "a/x", "1"},                      // a value that is no map becomes one
        {R"({"a":5})", "a/x", "null"},                           // which leaves nothing
        {R"({"q\"u":1,"b\\s":2})", "q\"u", "3"},                 // keys that are written escaped
        {R"({"\u00e9t\u00e9":1})", "été", "2"},                  // and one written escaped that needn't be
        {R"({"a":"}{\"[","b":1})", "b", R"("]\"")"},             // brackets inside texts
        {R"({ "a" : [ {"x":1} ] , "b" : 2 })", "b", "3"},        // text with spaces
        {R"({"a":1.5,"b":-2e3})", "b", "9007199254740993"},      // numbers as they stand
        {R"({"a":1})", "b", R"({"c":[1,{"d":"é"}]})"},           // a deep value
    };
    for (const Case& each : cases) {
        const Path at = At(each.at);
        const Json value = Parsed(each.value);
        const std::optional<std::string> spliced = realtime::WithTextAt(each.text, at, value);
        ASSERT_TRUE(spliced) << each.text << " at " << each.at;
        const std::string expected = ThroughTheValue(each.text, at, value);
        if (spliced->empty() || expected.empty())
            EXPECT_EQ(*spliced, expected) << each.text << " at " << each.at;
        else
            EXPECT_EQ(Parsed(*spliced), Parsed(expected)) << each.text << " at " << each.at << ": " << *spliced;
    }
    // Only what the value read through can tell is left to it: an array on the way, or text that is no JSON.
    EXPECT_FALSE(realtime::WithTextAt(R"({"a":[1,2]})", At("a/1"), Json(3)));
    EXPECT_FALSE(realtime::WithTextAt(R"({"a":[1,2]})", At("a/5/b"), Json(3)));
    EXPECT_FALSE(realtime::WithTextAt(R"({"a":1,)", At("b"), Json(3)));
    EXPECT_FALSE(realtime::WithTextAt(R"({"a":"open)", At("b"), Json(3)));
    EXPECT_EQ(realtime::MemberText(R"({"a":{"b":[1]},"c":"d"})", "a"), std::optional<std::string_view>(R"({"b":[1]})"));
    EXPECT_FALSE(realtime::MemberText(R"({"a":1})", "b"));
}

TEST(RecordText, RandomSetsInPlaceWriteWhatTheValueWouldWrite)
{
    std::mt19937 random(7);
    const auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    const std::function<Json(int)> value = [&](int depth) -> Json {
        switch (pick(depth > 2 ? 4 : 6)) {
        case 0: return Json{};
        case 1: return Json(pick(5) - 2);
        case 2: return Json(std::string(1, char('a' + pick(3))) + (pick(2) ? "\"" : "é"));
        case 3: return Json(pick(2) == 0);
        case 4: {
            Json::Object members;
            for (int i = pick(4); i >= 0; --i) {
                std::string key(1, char('p' + pick(4)));
                if (std::ranges::find(members, key, &std::pair<std::string, Json>::first) == members.end())
                    members.emplace_back(std::move(key), value(depth + 1));
            }
            return Json(std::move(members));
        }
        default: return Json(Json::Array{Json(pick(3)), value(depth + 1)});
        }
    };
    int inPlace = 0;
    for (int round = 0; round < 3000; ++round) {
        const Json record = wire::realtime::Normalized(value(0));
        if (record.IsNull())
            continue;
        std::string text = record.Dump();
        Path at;
        for (int depth = pick(3); depth >= 0; --depth)
            at = at.Child(std::string(1, char('p' + pick(4))));
        const Json set = wire::realtime::Normalized(value(1));
        const std::optional<std::string> spliced = realtime::WithTextAt(text, at, set);
        if (!spliced)
            continue;
        ++inPlace;
        ASSERT_EQ(*spliced, ThroughTheValue(text, at, set)) << text << " at " << at.Text() << " to " << set.Dump();
    }
    // Most sets are made in place: only those through an array are not.
    EXPECT_GT(inPlace, 1500);
}

} // namespace
} // namespace quorvel::server
