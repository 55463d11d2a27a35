/*
 * Checks the general helpers against state that a test can read back: preferences, the scene, a
 * recorded list of opened pages and the log. For the network time it runs a small UDP server on
 * loopback, which hands one prepared answer to the helper.
 */
#include "utils/general/Utils.h"

#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "platform/Platform.h"
#include "support/EngineTest.h"
#include "utils/general/NetworkTime.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <thread>

namespace quorvel::CustomUtils {
namespace {

using testing::ElementsAre;
using UtilsTest = EngineTest;

TEST_F(UtilsTest, AnEmptyListLeavesTheSavedOneInPlace)
{
    EXPECT_THAT(Utils::LoadPlayerPrefsToList("list"), testing::IsEmpty());
    Utils::SaveListToPlayerPrefs("list", {"a", "b"});
    Utils::SaveListToPlayerPrefs("list", {});
    // A separator follows each item, and loading drops what comes after the last one, so "a;b"
    // gives a alone.
    EXPECT_EQ(Preferences::GetString("list"), "a;b;");
    Preferences::SetString("list", "a;b");
    EXPECT_THAT(Utils::LoadPlayerPrefsToList("list"), ElementsAre("a"));
}

TEST_F(UtilsTest, ADurationShowsItsTwoLargestUnits)
{
    // 90061 is 1 day, 1 hour, 1 minute and 1 second; the two smaller units are dropped. A zero in
    // second place stays, as in 1h 0m.
    for (const auto& [seconds, text] :
         {std::pair{59, "59s"}, {61, "1m 1s"}, {3600, "1h 0m"}, {90061, "1d 1h"}, {172800, "2d 0h"}})
        EXPECT_EQ(Utils::ParseSecondToStringTime(seconds), text);
}

TEST_F(UtilsTest, ARectangleStaysInPlaceWhenItsPivotMoves)
{
    SceneObject& box = Scene::Root().AddChild().SetSizeDelta({4, 2});
    const Rect before = box.WorldRect();
    Utils::SetPivot(box, {0, 1});
    EXPECT_EQ(box.WorldRect(), before);
    // The pivot moves from the centre, here the origin, to the top left corner of a 4 by 2 box.
    EXPECT_EQ(box.Position(), (Vec2{-2, 1}));
}

TEST_F(UtilsTest, OpensThePagesThatTheSettingsName)
{
    struct Browser : AddressOpener {
        void OpenWebAddress(const std::string& address) override { Opened.push_back(address); }
        std::vector<std::string> Opened;
    };
    const auto browser = std::make_shared<Browser>();
    Platform().addressOpener = browser;
    Utils::OpenTOS();
    Utils::OpenPrivacy();
    EXPECT_THAT(browser->Opened, ElementsAre(testing::HasSubstr("terms"), testing::HasSubstr("privacy")));
}

/// Asks a server on loopback that gives that answer to one request.
DateTime AskServerThatAnswers(const std::string& answer)
{
    const int server = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr{htonl(INADDR_LOOPBACK)}};
    auto* const general = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // Port 0 lets the system pick a free port, which getsockname writes back. It is copied out
    // before the thread starts, because recvfrom overwrites the same address with the client's.
    EXPECT_TRUE(bind(server, general, size) == 0 && getsockname(server, general, &size) == 0);
    const std::uint16_t port = ntohs(address.sin_port);

    // The socket is bound already, so a request that arrives before the thread listens waits in
    // its queue. The thread is joined on return, before the variables it refers to go away.
    const std::jthread serving([&] {
        std::string request(64, 'x');
        request.resize(recvfrom(server, request.data(), request.size(), 0, general, &size));
        EXPECT_EQ(request, '\33' + std::string(47, '\0'));
        sendto(server, answer.data(), answer.size(), 0, general, size);
        close(server);
    });
    return Utils::GetNetworkTime("127.0.0.1", port);
}

TEST_F(UtilsTest, TheNetworkTimeIsTheServersAtFiveHoursBehindUtc)
{
    using namespace std::string_literals;
    EXPECT_EQ(AskServerThatAnswers("short"), DateTime());
    EXPECT_THAT(Logged(Log::Channel::Info), testing::SizeIs(1));
    EXPECT_FALSE(Preferences::HasKey(Utils::USER_TIME_ZONE));

    // 0x83AA7E80 seconds after 1900 is the start of 1970.
    const DateTime time = AskServerThatAnswers(std::string(40, '\0') + "\x83\xAA\x7E\x80\x80\0\0\0"s);
    // The fraction counts 2^32 to the second, so 0x80000000 is 0.5. Five hours before 1970 begins
    // it is 19:00 on the last day of 1969.
    EXPECT_EQ(time, DateTime(1969, 12, 31, 19).AddSeconds(0.5));
    EXPECT_EQ(Preferences::GetInt(Utils::USER_TIME_ZONE), -5);
}

} // namespace
} // namespace quorvel::CustomUtils
