/*
 * Exercises the world that runs inside the game's process, through the platform's backend, and
 * checks when answers arrive, what lasts across launches and how failures and limits show. Each
 * test builds a Device on the fixture's folder, makes a Call under a Lifetime and runs frames
 * until the callback has stored its answer in an optional. An empty optional means that the
 * callback never ran, while an answer that tests false ran and carries a fault. Ending a block
 * destroys its Device, so the next launch on the folder finds only what was written there.
 */
#include "platform/Platform.h"
#include "support/TempFolder.h"
#include "support/driver/Device.h"
#include "wire/Accounts.h"
#include "wire/PlayerData.h"
#include "wire/Services.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

namespace quorvel {
namespace {

/// The game's backend with no server named: the world in the process, on a file of the data folder.
class EmbeddedWorldTest : public testing::Test {
protected:
    /// A request made between frames belongs to the next one; its answer comes in the one after.
    static void Answer(Device& device)
    {
        device.Step();
        device.Step();
    }

    // Date and seed are the same at every launch, so two launches in one test differ only in what
    // the folder holds and in whether they are offline.
    Device Launch(bool offline = false)
    {
        return Device(
            {.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5), .seed = 1}, .offline = offline});
    }

    // Belongs to the fixture and so outlives every Device of a test, which is what lets a second
    // launch read the first one's world.
    TempFolder folder;
    // Lives as long as the fixture, so requests made under it still have their owner when a later
    // frame delivers the answer.
    Lifetime owner;
};

TEST_F(EmbeddedWorldTest, AnswersComeInTheNextFrameAndLastAcrossLaunches)
{
    // Declared outside the block so that the first launch's id can be compared once its Device is
    // gone.
    std::string player;
    {
        Device device = Launch();
        std::optional<BackendAnswer<wire::Login>> login;
        Platform().backend->Call(owner, wire::LoginWithDevice{.DeviceId = "00112233445566778899aabbccddeeff"},
                                 [&](const auto& answer) { login = answer; });
        EXPECT_FALSE(login) << "an answer never comes inside the call";
        // Answered on the world's thread, it waits for a frame of the main thread.
        Platform().backend->AwaitAnswers();
        EXPECT_FALSE(login) << "an answer comes only in a frame";
        // One frame is enough here because AwaitAnswers has already waited for the world; the
        // calls below that skip it go through Answer, which runs two.
        device.Step();
        ASSERT_TRUE(login);
        ASSERT_TRUE(*login) << login->fault.Message;
        EXPECT_TRUE(Platform().backend->IsLoggedIn());
        player = (*login)->PlayerId;

        bool written = false;
        // The value is JSON text held as a string, and the second launch has to read back the same
        // characters.
        Platform().backend->Call(owner, wire::UpdateUserData{.Data = {{"GameClassic", R"({"Level":3})"}}},
                                 [&](const auto& answer) { written = bool(answer); });
        Answer(device);
        EXPECT_TRUE(written);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "world.sqlite3"));

    Device device = Launch();
    std::optional<BackendAnswer<wire::Login>> login;
    Platform().backend->Call(owner, wire::LoginWithDevice{.DeviceId = "00112233445566778899aabbccddeeff"},
                             [&](const auto& answer) { login = answer; });
    Answer(device);
    ASSERT_TRUE(login && *login);
    EXPECT_EQ((*login)->PlayerId, player);
    std::optional<BackendAnswer<wire::UserData>> data;
    Platform().backend->Call(owner, wire::GetUserData{.Keys = {"GameClassic"}},
                             [&](const auto& answer) { data = answer; });
    Answer(device);
    ASSERT_TRUE(data && *data);
    EXPECT_EQ((*data)->Data.at("GameClassic"), R"({"Level":3})");
}

TEST_F(EmbeddedWorldTest, OfflineEveryRequestFailsAsAConnectionError)
{
    Device device = Launch(true);
    std::optional<BackendAnswer<wire::Login>> login;
    Platform().backend->Call(owner, wire::LoginWithDevice{.DeviceId = "00112233445566778899aabbccddeeff"},
                             [&](const auto& answer) { login = answer; });
    Answer(device);
    ASSERT_TRUE(login);
    EXPECT_FALSE(*login);
    EXPECT_EQ(login->fault.Code, wire::Errors::ConnectionFailed);
    EXPECT_FALSE(Platform().backend->IsLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "world.sqlite3")) << "a game with no network starts no world";
}

TEST_F(EmbeddedWorldTest, AWorldThatCannotStartFailsTheRequestsThatWaitedForItAndThoseAfter)
{
    const auto launched = std::chrono::steady_clock::now();
    // A file stands where the world's folder would be.
    std::ofstream(folder.Path() / "taken");
    // A path below a regular file cannot be opened whatever rights the user has, so the start
    // fails the same way on every machine.
    Device device({.engine = {.dataDir = folder.Path(), .virtualNow = DateTime(2027, 1, 5), .seed = 1},
                   .worldFile = folder.Path() / "taken" / "world.sqlite3"});
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "world.log")) << "the world waits for the first request";
    // The first pass is a request that waits while the world tries to start, the second one made
    // after the start has failed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::optional<BackendAnswer<wire::Login>> login;
        Platform().backend->Call(owner, wire::LoginWithDevice{.DeviceId = "00112233445566778899aabbccddeeff"},
                                 [&](const auto& answer) { login = answer; });
        Platform().backend->AwaitAnswers();
        Answer(device);
        ASSERT_TRUE(login) << "attempt " << attempt;
        EXPECT_FALSE(*login);
        EXPECT_EQ(login->fault.Code, wire::Errors::ConnectionFailed);
        EXPECT_THAT(login->fault.Message, testing::HasSubstr("could not start"));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - launched, std::chrono::seconds(5)) << "no request waits to time out";
}

TEST_F(EmbeddedWorldTest, ItsLimitsCountTheGamesRealTimeSoThatAPlayerOnTheVirtualClockMeetsThemAtAPlayersPace)
{
    Device device = Launch();
    int batch = 0;
    // Analytics batches, one every other frame, until the world refuses one; the game's own batches share the budget.
    const auto sendUntilRefused = [&] {
        // The cap ends the loop if no refusal ever comes; the 100 returned then breaks the upper
        // bounds checked below.
        for (int sent = 0; sent < 100; ++sent) {
            std::optional<BackendAnswer<wire::EventsLogged>> logged;
            // The counter runs on across both calls of the lambda, so no event id repeats: batch 1
            // gives an e, thirty zeros and a 1.
            const wire::AnalyticsEvent event{.Id = fmt::format("e{:031x}", ++batch), .Name = "START_GAME"};
            Platform().backend->Call(
                owner, wire::LogEvents{.InstanceId = "0123456789abcdef0123456789abcdef", .Events = {event}},
                [&](const auto& answer) { logged = answer; });
            Answer(device);
            if (!logged || !*logged) {
                EXPECT_TRUE(logged) << "batch " << batch;
                EXPECT_EQ(logged->fault.Code, wire::Errors::TooManyAttempts) << logged->fault.Message;
                // Counts only the batches that were taken: a refusal in the pass where sent is 60
                // returns 60.
                return sent;
            }
        }
        return 100;
    };
    const int atOnce = sendUntilRefused();
    // Sixty batches at two frames each take 120 frames, two seconds of game time, hence a ceiling
    // of 60 + 2. The floor leaves room for what the game's own batches use up.
    EXPECT_GE(atOnce, 40);
    EXPECT_LE(atOnce, 62) << "sixty at once, and one more for each second of the game's that the batches took";
    // Thirty seconds of the game's real time pass in a small part of that on the wall clock.
    device.Wait(30);
    const int later = sendUntilRefused();
    // The budget was empty before the wait, so thirty seconds give back at most 30, and sending
    // those takes about one second more, which makes 31.
    EXPECT_GE(later, 20) << "a batch a second of the game's real time comes back into the budget";
    EXPECT_LE(later, 31);
}

TEST_F(EmbeddedWorldTest, NoAnswerReachesAnOwnerThatIsGone)
{
    Device device = Launch();
    bool called = false;
    {
        // Ends with the block, before any frame has run, so the request is still unanswered when
        // its owner goes.
        Lifetime shortLived;
        Platform().backend->Call(shortLived, wire::GetServerTime{}, [&](const auto&) { called = true; });
    }
    Answer(device);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace quorvel
