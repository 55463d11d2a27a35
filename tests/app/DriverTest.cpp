#include "engine/storage/Files.h"
#include "support/TempFolder.h"
#include "support/driver/Script.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sstream>

namespace quorvel {
namespace {

using testing::AllOf;
using testing::HasSubstr;

/// What the run printed, or why it failed.
std::string Drive(const std::string& script, std::uint64_t seed = 1)
{
    const TempFolder folder;
    std::istringstream input(script);
    std::ostringstream output;
    const Status run = RunScript(
        {.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5), .seed = seed}}, input, output);
    return run ? output.str() : "FAILED " + run.Message();
}

TEST(Driver, AFailingLineIsNamedWithWhatWasOnScreen)
{
    const std::pair<const char*, const char*> cases[] = {
        {"expect LEVEL 1\nexpect LEVEL 2", "line 2: expect LEVEL 2"},
        {"expect LEVEL 1\nexpect-no LEVEL 1", "line 2"},
        {"tap Settings\n\n# The dialog covers it.\ntap Play", "line 4: tap Play"},
        {"wait 5\nswipe WHO", "line 2"},
        {"wait 5\npref LevelUserHighestKey = 7", "its value is 1"},
        {"wait 5\nwait soon", "line 2"},
        {"wait 5\ndance", "no such command"},
    };
    for (const auto& [script, reason] : cases)
        EXPECT_THAT(Drive(script), AllOf(HasSubstr("FAILED"), HasSubstr(reason), HasSubstr("LEVEL 1"))) << script;
}

TEST(Driver, AQuitSavesAndAKillDoesNot)
{
    EXPECT_THAT(Drive("wait 5\nrelaunch\npref LastSessionDay"), HasSubstr("= 01/05/2027"));
    EXPECT_THAT(Drive("wait 5\nkill\nrelaunch\npref LastSessionDay"), HasSubstr("= (none)"));
}

TEST(Driver, StartsFromASaveAtAnyLevelAndMeasuresItself)
{
    EXPECT_THAT(Drive("reach 40\nplay 1\nmemory\nlook"),
                AllOf(HasSubstr("LEVEL 40 COMPLETE"), HasSubstr("memory: resident "), HasSubstr(" MiB, heap ")));
}

TEST(Driver, TheSameSeedAndScriptGiveTheSameScreenshot)
{
    const TempFolder folder;
    const auto picture = [&](std::uint64_t seed) {
        const auto file = folder.Path() / "shot.png";
        EXPECT_EQ(Drive(fmt::format("play 2\nmonkey 10\nshot {}", file.string()), seed), "");
        return *ReadFile(file);
    };
    const std::string first = picture(5);
    EXPECT_TRUE(picture(5) == first);
    EXPECT_FALSE(picture(6) == first);
}

} // namespace
} // namespace quorvel
