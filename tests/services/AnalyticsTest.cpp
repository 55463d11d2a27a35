/*
 * Runs the analytics manager and its agents against a recording service and compares the lines it
 * receives. The fixture puts the recorder into the shared platform object and adds a fake host,
 * whose readiness and pause signals the tests drive by hand. Calls go from the manager through its
 * agents to the recorder, and work left for later frames shows up only after Step. Session counts,
 * match counts and the device class also pass through Preferences, so some tests seed or read
 * stored values, or build a second manager over them.
 */
#include "FakeHost.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "platform/Platform.h"
#include "services/analytics/AnalyticsAgents.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quorvel::Zentrel {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What reached the analytics service: "NAME a=b" lines and "property Name=Value".
class RecordingAnalytics : public Analytics {
public:
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override
    {
        std::string line(name);
        // The number after the colon is the index of the variant's active alternative, so a test
        // sees the type that was sent as well as the text: the float 1.5 gives "time=1.5:3", a
        // string ends in ":4".
        for (const AnalyticsParameter& parameter : parameters)
            line += " " + parameter.name + "=" +
                    std::visit([](const auto& v) { return fmt::format("{}", v); }, parameter.value) + ":" +
                    std::to_string(parameter.value.index());
        lines.push_back(line);
    }
    void SetUserProperty(std::string_view name, std::string_view value) override
    {
        lines.push_back(fmt::format("property {}={}", name, value));
    }
    void RequestAppInstanceId(const Lifetime& owner, std::function<void(const AppInstanceId&)> reply) override
    {
        // The answer arrives a frame later, so a test must Step before it looks for the result. It
        // is copied at the request, and a later change to instanceId affects only later requests.
        PostToNextFrame(owner, [reply = std::move(reply), answer = instanceId] { reply(answer); });
    }

    AppInstanceId instanceId{.id = "4f1c9e"};

    // Every agent that reaches this service appends here, so the order of lines also shows the
    // order between agents. Nothing clears it during a test.
    std::vector<std::string> lines;
};

/// An agent that fails at every call.
class FailingAgent final : public UAAnalyticsAgent {
public:
    void LogSceneName(const std::string&, const std::string&) override { Fail(); }
    void SetUserProperty(const std::string&, const std::string&) override { Fail(); }
    void LogEvent(const std::string&) override { Fail(); }
    void LogEventWithParameters(const std::string&, const AnalyticsParameters&) override { Fail(); }
    void LogRevenue(const std::string&, double, const std::string&, const std::string&, const std::string&) override
    {
        Fail();
    }
    void LogAdRevenue(double, const std::string&, const std::string&, const std::string&) override { Fail(); }

private:
    // The text "down" is what the failing agent test looks for in the error log.
    [[noreturn]] static void Fail() { throw std::runtime_error("down"); }
};

class AnalyticsTest : public EngineTest {
protected:
    AnalyticsTest()
    {
        // Member initializers run before this body, so the recorder already exists when it is
        // installed.
        Platform().analytics = service;
        host = &Scene::Root().AddChild<FakeHost>("Host");
    }
    // Puts a plain Analytics back, because the platform object outlives the fixture and would
    // otherwise keep the recorder for later tests.
    ~AnalyticsTest() override { Platform().analytics = std::make_shared<Analytics>(); }

    std::shared_ptr<RecordingAnalytics> service = std::make_shared<RecordingAnalytics>();
    FakeHost* host = nullptr;
};

TEST_F(AnalyticsTest, TheCloudAgentQueuesUntilReadyThenSendsEventsPropertiesAndScreensInThatOrder)
{
    host->cloudReady = false;
    CloudAnalyticsAgent agent(*host);
    agent.SetUserProperty("Country", "DE");
    AnalyticsParameters parameters;
    parameters["level"] = std::int32_t{3};
    // 2^40 does not fit in 32 bits, so a narrowed total would show. The 32-bit level and this
    // value both arrive as alternative 1.
    parameters["total"] = std::int64_t{1} << 40;
    parameters["time"] = 1.5f;
    parameters["text"] = std::string(150, 'x');
    // Cut by characters: the 100th is two bytes long.
    parameters["word"] = std::string(99, 'y') + "\u00e9\u00e9";
    agent.LogEventWithParameters("GAME_OVER", parameters);
    agent.LogSceneName("scr_home", "Home");
    Step(3);
    EXPECT_THAT(service->lines, IsEmpty());
    host->cloudReady = true;
    // The host is ready by now, so this property goes out at once, ahead of the older calls still
    // queued. Those follow during Step as event, property, screen, although they were made as
    // property, event, screen.
    agent.SetUserProperty("Version", "1");
    Step(2);
    EXPECT_THAT(service->lines,
                ElementsAre("property Version=1",
                            "GAME_OVER level=3:1 total=1099511627776:1 time=1.5:3 text=" + std::string(100, 'x') +
                                ":4 word=" + std::string(99, 'y') + "\u00e9:4",
                            "property Country=DE", "screen_view screen_name=scr_home:4 screen_class=Home:4"));
}

TEST_F(AnalyticsTest, TheAttributionAgentSendsOnlyNamesWithATokenAndTheUAOnesGoThere)
{
    AnalyticsManager manager(1800, *host);
    // Names and tokens pair up by position: finish_tutorial has tok1. START_GAME is in neither
    // list, so only the cloud agent sends it.
    manager.AddAgent(std::make_shared<AttributionAnalyticsAgent>(std::vector<std::string>{"finish_tutorial", "show_ad"},
                                                                 std::vector<std::string>{"tok1", "tok2"}, *host));
    manager.AddAgent(std::make_shared<CloudAnalyticsAgent>(*host));
    manager.TrackEvent("START_GAME", false);
    manager.LogTutorialFinished();
    manager.LogRevenue(0.99, "USD", "t1", "pack1");
    manager.TrackEvent("finish_tutorial", true);
    // LogTutorialFinished gives only an attribution line, and LogRevenue adds none here. The
    // tracked finish_tutorial gives the last two lines, attribution first because that agent was
    // added first.
    EXPECT_THAT(service->lines, ElementsAre("START_GAME", "attribution event=finish_tutorial:4 token=tok1:4",
                                            "attribution event=finish_tutorial:4 token=tok1:4", "finish_tutorial"));
}

TEST_F(AnalyticsTest, OneFailingAgentIsLoggedAndTheOthersStillHear)
{
    AnalyticsManager manager(1800, *host);
    // The failing agent is added first, so an exception that escaped its call would keep the event
    // from the cloud agent.
    manager.AddAgent(std::make_shared<FailingAgent>());
    manager.AddAgent(std::make_shared<CloudAnalyticsAgent>(*host));
    EXPECT_NO_THROW(manager.TrackEvent("START_GAME", true));
    EXPECT_THAT(service->lines, ElementsAre("START_GAME"));
    EXPECT_THAT(Logged(Log::Channel::Error), testing::Contains(testing::HasSubstr("failed: down")));
}

TEST_F(AnalyticsTest, SessionsCountAfterTheTimeOutInTheBackground)
{
    AnalyticsManager manager(1800, *host);
    manager.AddAgent(std::make_shared<CloudAnalyticsAgent>(*host));
    manager.Start();
    EXPECT_EQ(manager.SessionCount(), 1);
    EXPECT_FALSE(Preferences::GetString("FIRST_OPEN_DATE_APPSFLYER").empty());
    // Pausing, skipping time and resuming stands for a stay in the background. With a limit of
    // 1800, 600 seconds away keeps the session and 3600 seconds starts a new one.
    host->paused(true);
    engine->SkipTime(TimeSpan{600 * TimeSpan::TicksPerSecond});
    host->paused(false);
    EXPECT_EQ(manager.SessionCount(), 1) << "ten minutes away is the same session";
    host->paused(true);
    engine->SkipTime(TimeSpan{3600 * TimeSpan::TicksPerSecond});
    host->paused(false);
    EXPECT_EQ(manager.SessionCount(), 2);
    host->paused(true);
    engine->SkipTime(TimeSpan{3600 * TimeSpan::TicksPerSecond});
    host->paused(false);
    EXPECT_EQ(manager.SessionCount(), 3);
    EXPECT_THAT(service->lines, testing::Contains("LoyalUsers"));
}

TEST_F(AnalyticsTest, TheTenthFifteenthAndTwentiethSessionsAreEventsOfTheirOwn)
{
    // Start counts a session itself, so 8 becomes 9 and the loop passes through 10, 15 and 20, one
    // session for each hour away.
    Preferences::SetInt("SESSION_COUNT", 8);
    AnalyticsManager manager(1800, *host);
    manager.AddAgent(std::make_shared<CloudAnalyticsAgent>(*host));
    manager.Start();
    for (int session = manager.SessionCount(); session < 25; ++session) {
        host->paused(true);
        engine->SkipTime(TimeSpan{3600 * TimeSpan::TicksPerSecond});
        host->paused(false);
    }
    EXPECT_EQ(manager.SessionCount(), 25);
    std::vector<std::string> sessions;
    for (const std::string& line : service->lines)
        if (line.find("th_session") != std::string::npos)
            sessions.push_back(line);
    EXPECT_THAT(sessions, ElementsAre("start_10th_session", "start_15th_session", "start_20th_session"));
}

TEST_F(AnalyticsTest, FinishedGamesAndTheUserProperties)
{
    AnalyticsManager manager(1800, *host);
    manager.AddAgent(std::make_shared<CloudAnalyticsAgent>(*host));
    int reported = 0;
    // Subscribed before Start so that no report is missed. The frames stepped afterwards let
    // delayed answers arrive.
    manager.OnRequiredUserPropertiesReported.Add(owner, [&] { ++reported; });
    manager.Start();
    Step(3);
    EXPECT_EQ(reported, 1);
    EXPECT_THAT(service->lines, testing::Contains(testing::StartsWith("property JoinDate=")));
    EXPECT_THAT(service->lines, testing::Contains("property RetainedDays=0"));
    for (int game = 0; game < 3; ++game)
        manager.LogFinishedGameCount();
    EXPECT_EQ(manager.MatchCount(), 3);
    EXPECT_EQ(Preferences::GetInt("MATCH_COUNT"), 3);
    EXPECT_THAT(service->lines, testing::Contains("finish_3rd_game"));
}

TEST_F(AnalyticsTest, TheDeviceClassIsReportedOnceAndTheAppInstanceIdKept)
{
    struct Screen : DeviceInfo {
        std::optional<DisplayMetrics> Display() const override { return metrics; }
        // Empty at first, which stands for a screen that does not tell its size.
        std::optional<DisplayMetrics> metrics;
    };
    auto screen = std::make_shared<Screen>();
    Platform().device = screen;
    {
        AnalyticsManager manager(1800, *host);
        manager.Start();
        Step(3);
        EXPECT_THAT(service->lines, testing::Not(testing::Contains(testing::StartsWith("property Device="))))
            << "a screen that does not tell its size is skipped";
        EXPECT_EQ(Preferences::GetString(PlayerPrefKey::AnalyticsUserPseudoIdKey), "4f1c9e");
    }

    screen->metrics = DeviceInfo::DisplayMetrics{
        .density = 2.625f, .widthPixels = 1080, .heightPixels = 2340, .xdpi = 400, .ydpi = 400};
    // From here requests answer with an error and no id, so the id stored by the first manager has
    // to survive both runs.
    service->instanceId = {.error = "cancelled"};
    // The second manager still fills in PlayerInfo.Device, but the property is sent only in one of
    // the two runs.
    for (int run = 0; run < 2; ++run) {
        AnalyticsManager manager(1800, *host);
        manager.Start();
        Step(3);
        EXPECT_EQ(manager.PlayerInfo.Device, "Phone_411_891");
    }
    EXPECT_EQ(std::ranges::count(service->lines, std::string("property Device=Phone_411_891")), 1);
    EXPECT_EQ(Preferences::GetString(PlayerPrefKey::AnalyticsUserPseudoIdKey), "4f1c9e") << "kept when it fails";
    // The fixture's destructor resets only the analytics service, so the device is put back here.
    Platform().device = std::make_shared<DeviceInfo>();
}

TEST(DeviceClass, PhonesAndTabletsBySizeAndPoints)
{
    // The names carry pixels divided by density, fractions dropped and the smaller side first:
    // 1080 / 2.625 gives 411, and 2560 by 1600 at density 2 gives 800_1280. Pixels over dpi give
    // inches: the phone is about 6.4 across the diagonal, the tablets about 9.4 and 11.5. The last
    // case has a density below 1, so its points outnumber its pixels.
    const struct {
        DeviceInfo::DisplayMetrics display;
        const char* expected;
    } cases[] = {
        {{.density = 2.625f, .widthPixels = 1080, .heightPixels = 2340, .xdpi = 400, .ydpi = 400}, "Phone_411_891"},
        {{.density = 2, .widthPixels = 2560, .heightPixels = 1600, .xdpi = 320, .ydpi = 320}, "Tablet_800_1280"},
        {{.density = 0.5f, .widthPixels = 540, .heightPixels = 960, .xdpi = 96, .ydpi = 96}, "Tablet_1080_1920"},
    };
    for (const auto& [display, expected] : cases)
        EXPECT_EQ(AnalyticsManager::DeviceClass(display), expected);
}

} // namespace
} // namespace quorvel::Zentrel
