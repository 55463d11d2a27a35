#include "backend/cloud/GameWrapper.h"
#include "engine/storage/Files.h"
#include "platform/Platform.h"
#include "support/TempFolder.h"
#include "support/driver/Device.h"
#include "support/driver/GameTest.h"
#include "support/driver/Progress.h"
#include "support/driver/Script.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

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
        {"wait 5\nnote level Nowhere", "\"Nowhere\" shows no number"},
        {"wait 5\nexpect-number Coins = coins", "neither a number nor a noted key"},
    };
    for (const auto& [script, reason] : cases)
        EXPECT_THAT(Drive(script), AllOf(HasSubstr("FAILED"), HasSubstr(reason), HasSubstr("LEVEL 1"))) << script;
}

TEST(Driver, NotesANumberOnScreenAndComparesItLater)
{
    // The number within an object of that name, or in a label that holds the text.
    EXPECT_THAT(Drive("wait 5\nnote coins Coins\nnote level LEVEL\nexpect-number Coins = coins + level - 1\n"
                      "expect-number Coins > coins - 1\nexpect-number Coins < 201"),
                AllOf(testing::Not(HasSubstr("FAILED")), HasSubstr("coins = 200"), HasSubstr("level = 1")));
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

TEST(Driver, ReachingALevelShowsItAndKeepsTheLessonsThroughARestore)
{
    // The home screen names the level at once; the lessons, marked for the cloud save, stay seen.
    EXPECT_THAT(Drive("reach 40\nexpect LEVEL 40\nsettle\nrelaunch\nexpect LEVEL 40\npref TutBasicControl = 1"),
                AllOf(testing::Not(HasSubstr("FAILED")), HasSubstr("settled: ")));
}

/// The taps that the run's first settle printed: the seconds since it began and the point of each.
std::vector<std::pair<double, std::string>> TapsOf(const std::string& run)
{
    std::vector<std::pair<double, std::string>> taps;
    const auto line = run.find("tapped:");
    if (line == run.npos)
        return taps;
    std::istringstream entries(run.substr(line + 7, run.find('\n', line) - line - 7));
    double seconds = 0;
    for (std::string point; entries >> seconds >> point;) {
        if (point.ends_with(';'))
            point.pop_back();
        taps.emplace_back(seconds, point);
    }
    return taps;
}

TEST(Driver, SettlingSaysWhenAndWhereItTapped)
{
    // At a level's start an offer comes: its tap is at the point that `look` gives for what was tapped, so that a real
    // window can be answered alike.
    const std::string offer = Drive("reach 40\ntap Play\nwait 2\nlook\nsettle");
    ASSERT_THAT(offer, HasSubstr("settled: Close\n"));
    const auto taps = TapsOf(offer);
    ASSERT_EQ(taps.size(), 1U) << offer;
    EXPECT_THAT(offer, testing::ContainsRegex("points: (.*; )?Close " + taps[0].second + "(;|\n)"));

    // The login reward, then the daily step's lesson: each tap in order, after the one before. The lesson's word is
    // swiped, not tapped, so it is named among the answers and has no tap.
    const std::string lesson = Drive("play 12\ntap Next\nwait 3\ntap Home\nsettle");
    ASSERT_THAT(lesson, HasSubstr("settled: Collect, the button that a lesson points at, the word that a lesson asks "
                                  "for, Continue\n"));
    const auto lessonTaps = TapsOf(lesson);
    ASSERT_EQ(lessonTaps.size(), 3U) << lesson;
    EXPECT_LT(lessonTaps[0].first, lessonTaps[1].first);
    EXPECT_LT(lessonTaps[1].first, lessonTaps[2].first);
    EXPECT_NE(lessonTaps[0].second, lessonTaps[1].second);
}

using Reaching = GameTest;

TEST_F(Reaching, MarksTheLessonsForTheCloudSave)
{
    ReachLevel(player, 30);
    EXPECT_TRUE(GameWrapper::Instance()->IsTutorialDataChanged);
    player.Expect("LEVEL 30");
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

TEST(Driver, TimesAndDrawsEveryFrameWhenAskedTo)
{
    const TempFolder folder;
    const auto times = folder.Path() / "frames.txt";
    setenv("QUORVEL_FRAME_TIMES", times.c_str(), 1);
    const std::string run = Drive("wait 10");
    unsetenv("QUORVEL_FRAME_TIMES");
    ASSERT_EQ(run, "");

    std::ifstream file(times);
    std::vector<std::array<long long, 5>> frames;
    for (std::array<long long, 5> frame{}; file >> frame[0] >> frame[1] >> frame[2] >> frame[3] >> frame[4];)
        frames.push_back(frame);
    // The launch's frame and ten seconds' worth, each with its start, its work and the process's time so far.
    ASSERT_GE(frames.size(), 601U);
    EXPECT_EQ(frames.front()[3], 1) << "the first frame is drawn";
    EXPECT_TRUE(std::ranges::any_of(frames, [](const auto& frame) { return frame[3] == 0; }))
        << "a frame in which nothing changed is not drawn";
    for (std::size_t index = 1; index < frames.size(); ++index) {
        // Both figures are cut to whole microseconds, from two clocks.
        EXPECT_GE(frames[index][0] + 1, frames[index - 1][0] + frames[index - 1][1]);
        EXPECT_GE(frames[index][2], frames[index - 1][2]);
        EXPECT_LE(frames[index][4], frames[index][1] + 1000);
    }
}

/// A backend whose answers come late, as from a world whose commit waits for a busy disk's sync.
class SlowToAnswer : public Backend {
public:
    void AwaitAnswers() override { std::this_thread::sleep_for(Delay); }
    // Longer than any frame of the launch takes on a machine busy with other tests.
    static constexpr auto Delay = std::chrono::milliseconds(250);
};

TEST(Driver, AFrameIsTimedWithoutTheWaitForTheBackendsAnswers)
{
    const TempFolder folder;
    const auto times = folder.Path() / "frames.txt";
    setenv("QUORVEL_FRAME_TIMES", times.c_str(), 1);
    {
        Device device({.engine = {.dataDir = folder.Path() / "data", .virtualNow = DateTime(2027, 1, 5), .seed = 1}});
        const std::shared_ptr<Backend> server = std::exchange(Platform().backend, std::make_shared<SlowToAnswer>());
        const auto started = std::chrono::steady_clock::now();
        device.Wait(0.2F);
        const auto waited = std::chrono::steady_clock::now() - started;
        Platform().backend = server;
        EXPECT_GE(waited, 12 * SlowToAnswer::Delay) << "every frame waited for the answers";
    }
    unsetenv("QUORVEL_FRAME_TIMES");

    std::ifstream file(times);
    std::vector<long long> work;
    for (std::array<long long, 5> frame{}; file >> frame[0] >> frame[1] >> frame[2] >> frame[3] >> frame[4];)
        work.push_back(frame[1]);
    ASSERT_GE(work.size(), 13U);
    // Past the launch's frame, which is drawn whole.
    for (std::size_t index = 1; index < work.size(); ++index)
        EXPECT_LT(work[index], std::chrono::microseconds(SlowToAnswer::Delay).count()) << "frame " << index;
}

} // namespace
} // namespace quorvel
