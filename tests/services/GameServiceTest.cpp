/*
 * Tests user registration and feedback posting against a transport that the test feeds with
 * answers. Transport records each post and delivers the next queued answer a frame later; Make
 * builds the registration service on it and turns its events into short strings. The registration
 * tests follow a request through its retries to the id kept in preferences, and the feedback test
 * follows a failed message from preferences into the next manager. Nothing is answered until a
 * test advances frames with Step or RunFor.
 */
#include "FakeHost.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "services/sdk/FeedbackManager.h"
#include "services/sdk/OrvaneGameService.h"
#include "support/EngineTest.h"
#include "wire/Services.h"

#include <deque>

namespace quorvel::Zentrel {
namespace {

using Cloud::CloudDownload;
using Cloud::CloudPost;
using testing::ElementsAre;
using testing::IsEmpty;

/// A server whose answers the test queues; with none queued it answers 500.
class GameServiceTest : public EngineTest {
protected:
    GameServiceTest()
    {
        // The platform's reachability is visible beyond this fixture, so the destructor puts
        // another object in its place.
        Platform().reachability = std::make_shared<LocalReachability>(true);
        // The scene holds the host; this pointer merely borrows it.
        host = &Scene::Root().AddChild<FakeHost>("Host");
    }
    ~GameServiceTest() override { Platform().reachability = std::make_shared<Reachability>(); }

    // The transport captures the fixture, so a service that uses it must not outlive the test.
    Cloud::CloudTransport Transport()
    {
        return [this](const Lifetime& owner, const CloudPost& post, auto done) {
            posts.push_back(post);
            CloudDownload answer{.status = 500, .body = "{}"};
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            // The answer is copied into the callback because the local one is gone by the next
            // frame.
            PostToNextFrame(owner, [done, answer] { done(answer); });
        };
    }

    // Building in place destroys a service made earlier, so a reference from a previous call is
    // then dead. The listeners are added before the caller can register, so no event is missed.
    OrvaneGameService& Make(int retries = 2)
    {
        service.emplace("quorvel-ravud", "https://a.example/ogs/", "/api/users", "u", "p", retries, 86400, *host,
                        Transport());
        service->OnRegisterSuccessEvent.Add(owner, [this](const std::string& id) { events.push_back("ok " + id); });
        service->OnRegisterIgnoreByCache.Add(owner,
                                             [this](const std::string& id) { events.push_back("cached " + id); });
        service->OnRegisterFailedEvent.Add(owner, [this](OrvaneGameService::ErrorCode code, const std::string& text) {
            events.push_back("failed " + std::to_string(static_cast<int>(code)) + " " + text);
        });
        return *service;
    }

    FakeHost* host = nullptr;
    std::deque<CloudDownload> answers;
    std::vector<CloudPost> posts;
    std::vector<std::string> events;
    // Declared last and so destroyed first, while the vectors its listeners write to still exist.
    std::optional<OrvaneGameService> service;
};

TEST_F(GameServiceTest, RegistersOnceAndThenAnswersFromTheCache)
{
    answers = {{.status = 200, .body = R"({"success":true,"result":{"orvane_id":"ov-1"},"err":{}})"}};
    OrvaneGameService& ogs = Make();
    ogs.RegisterUser();
    // This call comes while the first request is still unanswered and must not send another, hence
    // the single post below.
    ogs.RegisterUser();
    Step(4);
    ASSERT_EQ(posts.size(), 1u);
    // The base ends in a slash and the path begins with one; they are joined with a single slash.
    EXPECT_EQ(posts[0].url, "https://a.example/ogs/api/users");
    EXPECT_EQ(posts[0].headers.at("AUTHORIZATION"), "Basic dTpw");
    EXPECT_THAT(posts[0].body, testing::HasSubstr(R"("m_platform":2)"));
    EXPECT_THAT(posts[0].body, testing::HasSubstr(R"("project_id":"quorvel-ravud")"));
    // With a fresh success stored, the call answers at once from the cached id: no frame is
    // stepped before the events are checked.
    ogs.RegisterUser();
    EXPECT_THAT(events, ElementsAre("ok ov-1", "cached ov-1"));
    EXPECT_EQ(Preferences::GetString(OrvaneGameService::kOGSUserId), "ov-1");
    for (const std::string& line : Logged(Log::Channel::Info))
        EXPECT_EQ(line.find("ov-1"), std::string::npos) << "the user id stays out of the log: " << line;
}

TEST_F(GameServiceTest, ARefusalIsReportedAndHttpErrorsAreRetriedUpToTheLimit)
{
    answers = {{.status = 200, .body = R"({"success":false,"result":{},"err":{"err_code":5,"message":"bad mail"}})"}};
    OrvaneGameService& ogs = Make(2);
    ogs.RegisterUser();
    Step(4);
    // The text joins the server's err_code and message with an underscore: 5 and "bad mail" give
    // "5_bad mail".
    EXPECT_THAT(events, ElementsAre("failed 9999 5_bad mail"));
    // A refusal arrives with status 200 and is final, so it is not sent again.
    EXPECT_EQ(posts.size(), 1u);

    ogs.RegisterUser();
    RunFor(20);
    // The queue is empty by now, so each post gets a 500. The refused post, a new request and two
    // retries make 4.
    EXPECT_EQ(posts.size(), 4u) << "a request, then two retries";
    EXPECT_THAT(Logged(Log::Channel::Warning), testing::Contains("[OGS] No more chances to retry!"));

    std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(false);
    ogs.RegisterUser();
    // Without a network the failure is reported inside RegisterUser itself, so no frame is needed
    // before this check.
    EXPECT_EQ(events.back(), "failed 51 NoInternet");
}

TEST_F(GameServiceTest, TheSecondRetryComesThreeSecondsAfterTheFirstAndIsTheLast)
{
    OrvaneGameService& ogs = Make(2);
    ogs.RegisterUser();
    // Two frames are enough for the first 500 to arrive and start the wait.
    Step(2);
    EXPECT_EQ(posts.size(), 1u);
    // The wait is bracketed from both sides: 2.8 seconds is still short of three, and another 0.3
    // makes 3.1, just past it.
    RunFor(2.8f);
    EXPECT_EQ(posts.size(), 1u) << "the first retry waits three seconds";
    RunFor(0.3f);
    EXPECT_EQ(posts.size(), 2u);
    RunFor(2.8f);
    EXPECT_EQ(posts.size(), 2u) << "and the second three more";
    RunFor(0.3f);
    EXPECT_EQ(posts.size(), 3u);
    RunFor(10);
    EXPECT_EQ(posts.size(), 3u) << "two retries, no third";
    EXPECT_THAT(Logged(Log::Channel::Warning), ElementsAre("[OGS] No more chances to retry!"));

    // A return to the foreground asks once more, and its failure is not retried either.
    ogs.RegisterUser();
    RunFor(10);
    // Giving up does not refill the retries: 3 posts and this one request make 4, and the warning
    // is logged a second time.
    EXPECT_EQ(posts.size(), 4u);
    EXPECT_THAT(Logged(Log::Channel::Warning), testing::SizeIs(2));
}

TEST_F(GameServiceTest, ASuccessAtTheSecondRetryGivesLaterFailuresTheirRetriesAgain)
{
    answers = {{.status = 500, .body = "{}"},
               {.status = 502, .body = "{}"},
               {.status = 200, .body = R"({"success":true,"result":{"orvane_id":"ov-2"},"err":{}})"}};
    OrvaneGameService& ogs = Make(2);
    ogs.RegisterUser();
    // Eight seconds leave room for both waits of three seconds and the answers between them.
    RunFor(8);
    EXPECT_EQ(posts.size(), 3u);
    EXPECT_THAT(events, ElementsAre("ok ov-2"));
    EXPECT_THAT(Logged(Log::Channel::Warning), IsEmpty());

    // Without the time of the last success the stored id no longer counts as fresh, so the next
    // call sends a request instead of answering "cached".
    Preferences::DeleteKey(OrvaneGameService::kOGSLastSuccessTime);
    ogs.RegisterUser();
    RunFor(10);
    // 3 posts before, then a request and its two retries: 6. Had the success not reset the count,
    // there would be 4.
    EXPECT_EQ(posts.size(), 6u) << "the count of retries starts again after a success";
}

// Exactly one slash joins the parts, whether the base, the path or neither brings it.
TEST_F(GameServiceTest, JoinsTheAddress)
{
    EXPECT_EQ(OrvaneGameService::UsersAddress("https://a/ogs", "api/users"), "https://a/ogs/api/users");
    EXPECT_EQ(OrvaneGameService::UsersAddress("https://a/ogs/", "api/users"), "https://a/ogs/api/users");
    EXPECT_EQ(OrvaneGameService::UsersAddress("https://a/ogs", "/api/users"), "https://a/ogs/api/users");
}

TEST_F(GameServiceTest, FeedbackThatFailedIsKeptAndSentAtTheNextStart)
{
    FeedbackManager poster("https://a.example/api/feedback", *host, Transport());
    // One failure is queued for each of the two messages posted below.
    answers = {{.status = 503, .body = "{}"}, {.status = 500, .body = "{}"}};
    poster.PostFeedback("a@b.c", "first", 5, "1.0", "");
    const std::string tracking =
        ToJson(FeedbackTrackingParams<wire::GetCountry>{.tags = {"shop"}, .metadata = {.Region = "de"}});
    EXPECT_EQ(tracking, R"({"tags":["shop"],"metadata":{"Region":"de"}})");
    poster.PostFeedback("a@b.c", "second", 4, "1.0", tracking);
    Step(3);
    EXPECT_THAT(Preferences::GetString(FeedbackManager::KEY_PENDING_FEEDBACK), testing::HasSubstr("second"));

    answers = {{.status = 200, .body = "{}"}};
    FeedbackManager next("https://a.example/api/feedback", *host, Transport());
    // The new manager takes over the kept message in its constructor and empties the key at once,
    // before a frame has passed and the answer is known.
    EXPECT_EQ(Preferences::GetString(FeedbackManager::KEY_PENDING_FEEDBACK), "");
    Step(3);
    EXPECT_THAT(posts.back().body, testing::HasSubstr(R"("feedback":"second")"));
    EXPECT_THAT(Logged(Log::Channel::Info), testing::Contains("[FeedbackManager] Send feedback finished!"));
    EXPECT_EQ(Preferences::GetString(FeedbackManager::KEY_PENDING_FEEDBACK), "");
}

} // namespace
} // namespace quorvel::Zentrel
