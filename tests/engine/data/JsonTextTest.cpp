#include "engine/data/Json.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

// Text as JSON writes it: escaped where it must be, as it stands elsewhere, and mended where it is not well formed.

namespace quorvel {
namespace {

TEST(JsonText, TextIsEscapedWhereItMustBeAndMendedWhereItIsBroken)
{
    const std::string longAscii(37, 'a');
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"\"at the start", R"("\"at the start")"},
        {"in \\ the middle\n", R"("in \\ the middle\n")"},
        {"at the end\t", R"("at the end\t")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"\"\"\\\\", R"("\"\"\\\\")"},
        {longAscii + "é" + longAscii, "\"" + longAscii + "é" + longAscii + "\""},
        // A broken byte after a long run of plain text, and a character broken off: each broken byte is replaced.
        {longAscii + "\xff" + "b", "\"" + longAscii + "\xef\xbf\xbd" + "b\""},
        {"x\xe5\xad" + longAscii, "\"x\xef\xbf\xbd\xef\xbf\xbd" + longAscii + "\""},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Json(each.text).Dump(), each.written) << each.text;
        const Result<Json> read = Json::Parse(each.written);
        ASSERT_TRUE(read) << each.written;
        if (IsWellFormedUtf8(each.text))
            EXPECT_EQ(*read->AsText(), each.text);
    }
    EXPECT_TRUE(IsWellFormedUtf8(longAscii + "字" + longAscii));
    EXPECT_FALSE(IsWellFormedUtf8(longAscii + "\xc3"));
    EXPECT_FALSE(IsWellFormedUtf8(std::string(16, 'a') + "\x80" + std::string(16, 'a')));
}

} // namespace
} // namespace quorvel
