/*
 * Plays scripted games on a world inside the process and then checks which analytics events its
 * database holds. Play runs one script on a temporary folder, and Shapes afterwards opens
 * world.sqlite3 in that folder and reduces each stored event to its parameter names and types, so
 * the event tests compare counts and types but not values. Several Play calls in one test work on
 * the same folder, so a later run meets what an earlier one left on disk. The last test drives a
 * device directly and compares a stored mark with the live profile across a restart.
 */
#include "app/App.h"
#include "engine/data/Record.h"
#include "engine/storage/Preferences.h"
#include "game/profile/UserProfile.h"
#include "server/db/Analytics.h"
#include "server/db/Sql.h"
#include "support/TempFolder.h"
#include "support/driver/Autoplay.h"
#include "support/driver/GameTest.h"
#include "support/driver/Script.h"
#include "wire/Services.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace quorvel {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::StartsWith;

/// The game played by the driver on the world in the process; then the world's own database, as the operator's
/// commands read it.
class EventsOnServerTest : public testing::Test {
protected:
    // Time and seed are fixed, so a repeated call starts at the same virtual hour. A failed script
    // ends just this helper, because ASSERT_TRUE returns from the function it stands in; the
    // calling test goes on with its next line.
    void Play(const std::string& lines, bool offline = false)
    {
        std::istringstream script(lines);
        std::ostringstream output;
        const Status played =
            RunScript({.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5, 10), .seed = 1},
                       .offline = offline},
                      script, output);
        ASSERT_TRUE(played) << played.Message() << output.str();
    }

    /// Each event of that name as "level=INT incorrect_attempt=INT ...".
    std::vector<std::string> Shapes(std::string_view name)
    {
        std::vector<std::string> shapes;
        auto opened = server::db::Open((folder.Path() / "world.sqlite3").string());
        EXPECT_TRUE(opened) << opened.Message();
        EXPECT_TRUE((*opened)->Read([&](server::db::Transaction& transaction) -> Status {
            for (const auto& event : *server::db::ReadEvents(transaction, name)) {
                // The parameters are joined by single spaces in stored order, so an expected
                // string also fixes their order.
                std::string shape;
                for (const auto& parameter : *FromJson<std::vector<wire::AnalyticsParameter>>(event.parameters))
                    shape += (shape.empty() ? "" : " ") + parameter.Name + "=" + parameter.Type;
                shapes.push_back(shape);
            }
            return {};
        }));
        return shapes;
    }

    // googletest builds a new fixture for each test, so no test sees another's world.
    TempFolder folder;
};

TEST_F(EventsOnServerTest, LevelsAndADailyPuzzleReachTheServerTypedAndInOrder)
{
    Play("play 12\n"
         "tap Next\n"
         "wait 3\n"
         "tap Home\n"
         "expect Daily Reward\n"
         "tap Collect\n"
         "expect Play a new puzzle each\n"
         "tap Daily\n"
         "expect Play the word\n"
         "solve\n"
         "expect Play each day\n"
         "tap Continue\n"
         "wait 6\n");

    // "Next" starts level 13 before the player goes home for the daily puzzle.
    const auto started = Shapes("START_GAME");
    EXPECT_EQ(started.size(), 13u);
    // The analytics agent widens every integer to 64 bits and every real to a double.
    EXPECT_THAT(started, Each("level=LONG"));
    // Level 13 is left through Home before it is solved, so there is one GAME_OVER fewer than
    // START_GAME: 12 against 13.
    const auto over = Shapes("GAME_OVER");
    EXPECT_EQ(over.size(), 12u);
    EXPECT_THAT(over, Each("level=LONG incorrect_attempt=LONG timestamp_start=LONG duration_on_screen=DOUBLE "
                           "game_number=LONG"));
    EXPECT_THAT(Shapes("START_DAILY_CHALLENGE"), ElementsAre("level=LONG"));
    EXPECT_THAT(Shapes("END_DAILY_CHALLENGE"),
                ElementsAre("level=LONG incorrect_attempt=LONG timestamp_start=LONG duration_on_screen=DOUBLE "
                            "complete=LONG challenge_number=LONG"));
    const auto screens = Shapes("screen_view");
    // Contains fails on an empty list and so gives the Each below its weight.
    EXPECT_THAT(screens, Contains("screen_name=STRING screen_class=STRING"));
    EXPECT_THAT(screens, Each("screen_name=STRING screen_class=STRING"));
    const auto buttons = Shapes("select_content");
    EXPECT_FALSE(buttons.empty());
    EXPECT_THAT(buttons, Each("content_type=STRING"));
}

TEST_F(EventsOnServerTest, EventsPlayedOfflineArriveOnceEachBackOnline)
{
    Play("play 3\n", /*offline=*/true);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "world.sqlite3")) << "an offline game starts no world";
    // This run plays no level. The three starts found below must therefore come from what the
    // offline run kept in the folder.
    Play("wait 5\n");
    EXPECT_THAT(Shapes("START_GAME"), ElementsAre("level=LONG", "level=LONG", "level=LONG"));
    EXPECT_EQ(Shapes("GAME_OVER").size(), 3u);
    // A third run would send the events again if they were still waiting after the second, and the
    // count would pass 3.
    Play("wait 5\n");
    EXPECT_EQ(Shapes("START_GAME").size(), 3u) << "none twice";
}

class NeverPlayedTest : public GameTest {};

// Two things are compared here: the stored preference, which keeps its 1 after play, and the
// profile's field, which turns false.
TEST_F(NeverPlayedTest, APlayerWhoHasPlayedIsNeverMovedToAnotherLevelSet)
{
    device.Wait(5);
    ASSERT_TRUE(UserProfile::Instance());
    EXPECT_TRUE(UserProfile::Instance()->IsNeverPlayed);
    EXPECT_EQ(Preferences::GetInt("USER_PROPERTY_IS_NEVER_PLAYED"), 1);

    PlayLevels(player, 2);
    // The device is closed and launched again so that the values below are those a later start
    // arrives at, not those of the session that played.
    device.Close();
    device.Launch();
    device.Wait(5);
    EXPECT_EQ(Preferences::GetInt("USER_PROPERTY_IS_NEVER_PLAYED"), 1) << "the mark stays";
    EXPECT_FALSE(UserProfile::Instance()->IsNeverPlayed);
}

} // namespace
} // namespace quorvel
