/*
 * Checks how markup turns into spans of styled text: which tags are recognised, what stays visible
 * as text, and which style holds at the end. Sizes and offsets are compared as multiples of the
 * base size, which is 50 here.
 */
#include "engine/text/Markup.h"

#include "engine/text/TextLabel.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

std::string Plain(std::string markup)
{
    return TextLabel(std::move(markup)).PlainText();
}

SpanStyle LastStyle(std::string_view markup)
{
    // The style of the last span, so the markup has to end in text for its last tag to show.
    return ParseMarkup(markup, 50).back().style;
}

TEST(MarkupTest, TagsAreRemovedWhetherClosedOrNot)
{
    EXPECT_EQ(Plain("<B>a</b><br><color=\"white\">b<sprite index=0></size>c"), "a\nbc");
    EXPECT_EQ(Plain("<line-height=50%><indent=2%><size=200%><voffset=0.5em>é😀"), "é😀");
}

TEST(MarkupTest, BrokenMarkupShowsAsText)
{
    for (const char* text : {"a < b > c", "<", "<>", "<b", "</>", "<i>x</i>", "<color=#12>", "<color>", "<size=big>",
                             "<size=nan>", "<size=3cm>", "<sprite=-1>", "<sprite=99999999999>", "<b=1>"})
        EXPECT_EQ(Plain(text), text);
    // The inner tag goes, and what is left is not read again as markup.
    EXPECT_EQ(Plain("<<b>>"), "<>");
}

TEST(MarkupTest, EscapedTextShowsAsItWasWritten)
{
    // The last text would end the colour around it if its tags took effect.
    for (const char* text : {"<b>Bob</b>", "<lt>", "<<br>>", "</color><size=900>"})
        EXPECT_EQ(Plain("<color=red>" + EscapeMarkup(text) + "</color>"), text);
}

TEST(MarkupTest, AClosingTagBringsBackTheValueBefore)
{
    EXPECT_EQ(LastStyle("<color=#f00>a<color=#00f>b</color>c").color, Color::FromRgb(0xFF0000));
    EXPECT_EQ(LastStyle("<color=#f00>a</color></color>c").color, std::nullopt);
    // The inner size replaces the outer one, 10 of 50 being 0.2, and closing it brings back 2.
    EXPECT_FLOAT_EQ(LastStyle("<size=200%><size=10>a</size>b").size, 2);
}

TEST(MarkupTest, LengthsComeInUnitsEmsAndPercent)
{
    // With a base of 50, 75 units, 25 more than the base, 150% and 1.5em are the same size.
    for (const char* markup : {"<size=75>a", "<size=+25>a", "<size=150%>a", "<size=1.5em>a"})
        EXPECT_FLOAT_EQ(LastStyle(markup).size, 1.5f) << markup;
    // An em follows the current size: half of 2 is 1, downwards.
    EXPECT_FLOAT_EQ(LastStyle("<size=200%><voffset=-0.5em>a").rise, -1);
}

TEST(MarkupTest, MalformedBytesAreReplaced)
{
    // One replacement for each byte: a byte that UTF-8 does not use, an overlong form, a surrogate
    // and a sequence cut short.
    EXPECT_EQ(Plain("a\xFF-\xC0\xAF-\xED\xA0\x80-\xE2\x82"), "a�-��-���-��");
}

} // namespace
} // namespace quorvel
