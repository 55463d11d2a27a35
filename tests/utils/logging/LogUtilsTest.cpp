/*
 * Compares log texts, tracking lines, object paths and source links with exact strings, then
 * checks which channel each logging call writes to. The first test builds strings through the
 * helpers and compares them in one table. The second logs through LogUtils and reads the lines
 * back per channel with Logged.
 */
#include "utils/logging/LogUtils.h"

#include "engine/data/OrderedMap.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"
#include "utils/logging/LogStrings.h"
#include "utils/logging/StackLinks.h"
#include "utils/tracking/GameSettingsTracking.h"

namespace quorvel::CustomUtils {
namespace {

using LogUtilsTest = EngineTest;

TEST_F(LogUtilsTest, BuildsTheExpectedLines)
{
    using namespace LogUtils;
    const std::out_of_range error("far");
    SceneObject& title = Scene::Root().AddChild("Dialog").AddChild("Title");
    std::string link;
    // The raw stack line has leading and trailing spaces and an absolute path. The result goes
    // into link, which toRefLink below turns into an anchor with the path cut to start at Assets,
    // so this call must come before the table is built.
    canConvertToFullCsLink("  at Shop.Buy () [0x1] in /game/Assets/Shop.cs:12 ", link);
    const std::pair<std::string, const char*> cases[] = {
        {LogStringError(), "<b>[Error]</b> "},
        {LogStringError(error), "<b>[Error]</b> out_of_range: far"},
        {LogStrings::IAP_Error("x", error), "<b>[Error]</b> <b>[IAP_Error]</b> x, exception:\nout_of_range: far"},
        {LogStrings::Core(), "<b>[Core]</b> "},
        {LogStrings::Loop(1.5f), "<b>[Bundle][Loop]</b> 1.5"},
        {LogTrackingString("won"), "<b>[Tracking]</b> \"won\", "},
        {LogTrackingString("won", OrderedMap<std::string, bool>{{"b", true}, {"a", false}}),
         "<b>[Tracking]</b> \"won\", b:True, a:False"},
        {CallerNullException2("owner", "Move", {1, Ref(title)}).what(),
         "Calling owner.Move(1, Title) but owner is null."},
        {ObjectPath(title), "Dialog > Title"},
        {toRefLink(link), R"(<a href="Assets/Shop.cs" line="12">Shop.cs:12</a>)"},
        {toRefLink("no line"), "no line"},
        {getStackTraceOneline(1000), "Can't find stack trace"},
        {GameSettingsTracking::BattlePassTutorialStep(3), "bpass_step03"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST_F(LogUtilsTest, WritesEachLineToItsChannel)
{
    LogUtils::Log(nullptr);
    LogUtils::LogRed("red");
    LogUtils::LogCheat("cheat");
    LogUtils::LogError(7, Color{});
    EXPECT_EQ(LogUtils::LogAndReturn(5, LogStrings::Shop, "coins "), 5);
    // Both lists are exact, so the absence of "cheat" shows that LogCheat writes to neither Info
    // nor Error. The null message still produces an empty line.
    EXPECT_THAT(Logged(Log::Channel::Info), testing::ElementsAre("", "red", "<b>[Shop]</b> coins 5"));
    EXPECT_THAT(Logged(Log::Channel::Error), testing::ElementsAre("7"));
}

} // namespace
} // namespace quorvel::CustomUtils
