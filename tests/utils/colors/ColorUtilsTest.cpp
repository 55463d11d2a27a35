/*
 * Checks the translation of colour names and hex texts into colours and back. Names give six
 * digits, while colour values give eight, with alpha last. Text that cannot be read falls back to
 * a given colour and is logged.
 */
#include "utils/colors/ColorUtils.h"

#include "support/EngineTest.h"

namespace quorvel::CustomUtils {
namespace {

using namespace ColorUtils;
using ColorUtilsTest = EngineTest;

TEST_F(ColorUtilsTest, NamesGiveTheirHexTexts)
{
    // Prefixes change a base colour: "darker" keeps a quarter, so FF3F00 becomes 3F0F00, and
    // "light" goes half way to white, so BF5F00 becomes DFAF7F. Names are case-sensitive; "Red"
    // gives white, while text starting with # is passed through.
    const std::pair<const char*, const char*> cases[] = {
        {"gray", "#7F7F7F"},
        {"red", "#FF0000"},
        {"carrot", "#FF3F00"},
        {"orange", "#FF7F00"},
        {"brown", "#BF5F00"},
        {"easeYellow", "#FFBF00"},
        {"yellow", "#FFEA04"},
        {"banana", "#BFFF00"},
        {"limerGreen", "#7FFF00"},
        {"green", "#00FF00"},
        {"paleGreen", "#00FF7F"},
        {"paleCyan", "#00FFBF"},
        {"cyan", "#00FFFF"},
        {"cloud", "#00BFFF"},
        {"paleBlue", "#005FFF"},
        {"blue", "#0000FF"},
        {"violet", "#7F00FF"},
        {"purple", "#BF00FF"},
        {"magenta", "#FF00FF"},
        {"pinkerRose", "#FF00BF"},
        {"rose", "#FF007F"},
        {"white", "#FFFFFF"},
        {"black", "#000000"},
        {"darkLess_gray", "#5E5F5F"},
        {"lightLess_yellow", "#FFEF40"},
        {"darker_carrot", "#3F0F00"},
        {"darker_paleBlue", "#00173F"},
        {"light_brown", "#DFAF7F"},
        {"lighter_brown", "#FFFFFF"},
        {"engine_log_color_gray", "#D2D2D2"},
        {"Red", "#FFFFFF"},
        {"#12", "#12"},
    };
    for (const auto& [name, hex] : cases)
        EXPECT_EQ(ToHex(name), hex) << name;
    // Three quarters of the way to white: green goes from 0.25 to 0.25 + 0.75 * 0.75 = 0.8125.
    EXPECT_EQ(ToColor("lighter_carrot"), (Color{1, 0.8125f, 0.75f}));
    EXPECT_EQ(ToHex(darker_gray), "#1F1F1FFF");
    EXPECT_EQ(ToHex(blackyColor({1, 1, 1, 0.5f})), "#B2B2B2FF");
}

TEST_F(ColorUtilsTest, ReadsHexColoursAndLogsAnythingElse)
{
    EXPECT_EQ(FromHex("ff5100"), methodColorHex);
    // Each short digit is doubled, giving FF000088; ToArgb moves the alpha to the front.
    EXPECT_EQ(FromHex("#F008").ToArgb(), 0x88FF0000);
    for (const char* text : {"red", "#12345", "#-12", "#GG0000"})
        EXPECT_EQ(FromHex(text, black), black) << text;
    // The message shows the # that was put before the text.
    EXPECT_EQ(Logged(Log::Channel::Error).at(0), "[ColorUtils] Cannot parse color from hex: #red");
}

} // namespace
} // namespace quorvel::CustomUtils
