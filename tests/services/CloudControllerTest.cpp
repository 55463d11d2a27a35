#include "services/cloud/CloudController.h"

#include "engine/core/MainThread.h"
#include "engine/data/Record.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "platform/Platform.h"
#include "platform/local/LocalDeviceInfo.h"
#include "services/cloud/CloudFeedbackService.h"
#include "services/cloud/MDebug.h"
#include "services/cloud/ServerTransport.h"
#include "services/support/NativeHelper.h"
#include "support/EngineTest.h"
#include "wire/Services.h"

namespace quorvel::Cloud {
namespace {

using testing::ElementsAre;

class CloudControllerTest : public EngineTest {
protected:
    /// Answers as `answer` says, or never when it is empty.
    CloudController& Make()
    {
        return Scene::Root().AddChild<CloudController>(
            "CloudController", [this](const Lifetime& owner, const CloudPost& post, auto done) {
                posts.push_back(post);
                // The reply is copied at the moment of sending, so a test may change or reset
                // `answer` before the next frame without altering a reply already on its way.
                if (answer)
                    PostToNextFrame(owner, [done, reply = *answer] { done(reply); });
            });
    }

    std::optional<CloudDownload> answer;
    std::vector<CloudPost> posts;
};

TEST_F(CloudControllerTest, AFeedbackGoesAtOnceWithItsKeysInOrder)
{
    answer = CloudDownload{.status = 200, .body = R"({"message":"thanks"})"};
    // The returned reference is not needed: a request finds the controller by itself once it is in
    // the scene.
    Make();
    CloudFeedbackRequest request("https://quorvel.example/api/feedback");
    request.data = {.Email = "a@b.c", .Rating = 2, .Feedback = "hard", .TimeStamp = "1799143200"};
    std::optional<std::string> message;
    request.sendRequest([&](const CloudResponse& response) { message = response.responseMessage; }, {});
    // No frame has run yet, so the post left inside sendRequest and did not wait for a later step.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].url, "https://quorvel.example/api/feedback");
    const std::string& body = posts[0].body;
    std::vector<std::string> keys;
    // Each key ends where a quote is followed by a colon, and the search back from there finds its
    // opening quote. In `{"email":` the closing quote is at 7 and the opening one at 1, so five
    // characters are taken from 2. This holds only while no value contains a quote followed by a
    // colon.
    for (std::size_t at = 0; (at = body.find("\":", at)) != std::string::npos; ++at)
        keys.push_back(body.substr(body.rfind('"', at - 1) + 1, at - body.rfind('"', at - 1) - 1));
    // The test fills in four of these eleven keys; the other seven are in the body all the same.
    // ElementsAre also fixes their order.
    EXPECT_THAT(keys, ElementsAre("email", "rating", "feedback", "os", "osVersion", "device", "version", "timestamp",
                                  "country", "packageName", "projectName"));
    const Result<wire::FeedbackRequest> served = FromJson<wire::FeedbackRequest>(body);
    ASSERT_TRUE(served) << "the server reads it as the poster's record";
    EXPECT_EQ(served->email, "a@b.c");
    EXPECT_EQ(served->rating, 2);
    ASSERT_NE(served->timestamp.AsText(), nullptr) << "the form's time goes as its text";
    EXPECT_EQ(*served->timestamp.AsText(), "1799143200");
    RunFor(0.5f);
    EXPECT_EQ(message, "thanks");
}

TEST_F(CloudControllerTest, NoAnswerInSixtySecondsIsATimeOut)
{
    // `answer` is left empty, so the transport takes the post and never replies.
    Make();
    CloudFeedbackRequest request("https://quorvel.example/api/feedback");
    std::optional<CloudError> failed;
    request.sendRequest({}, [&](const CloudError& error) { failed = error; });
    RunFor(59);
    EXPECT_FALSE(failed);
    // This brings the wait to 61 seconds, just past the limit, while the 59 before it stayed just
    // inside.
    RunFor(2);
    ASSERT_TRUE(failed);
    // No server sent this code; it is the one given to a request that ran out of time.
    EXPECT_EQ(failed->responseErrorCode, "444");
}

TEST_F(CloudControllerTest, ARequestMadeWithoutTheControllerSaysSoAndStillGoesThroughIt)
{
    answer = CloudDownload{.status = 200, .body = "{}"};
    Make();
    bool answered = false;
    CloudFeedbackRequest request("https://quorvel.example/api/feedback");
    MDebug::Enable = true;
    request.sendRequest([&](const CloudResponse&) { answered = true; }, {});
    // A request obtained this way already has its controller, so it is posted without the notice.
    auto made = CloudController::getRequest<CloudFeedbackRequest>("https://quorvel.example/api/feedback");
    made.sendRequest({}, {});
    MDebug::Enable = false;
    RunFor(0.5f);
    EXPECT_TRUE(answered);
    EXPECT_EQ(posts.size(), 2u);
    // The log is read again at each call, so the second check can show that the count did not
    // grow.
    const auto said = [&] {
        return std::ranges::count_if(Logged(Log::Channel::Info), [](const std::string& line) {
            return line.find("Request did not have a controller. Please use CloudController.getRequest<T>() to "
                             "construct your CloudRequests") != std::string::npos;
        });
    };
    EXPECT_EQ(said(), 1) << "the one made by the controller says nothing";
    CloudFeedbackRequest("https://quorvel.example/api/feedback").sendRequest({}, {});
    EXPECT_EQ(said(), 1) << "the trace is off";
}

TEST_F(CloudControllerTest, FailuresAreTracedOnlyWhenTheTraceIsOn)
{
    Make();
    // Causes both kinds of failure in one go: first a reply with status 500, then a request that
    // gets no reply.
    const auto fail = [&](bool traced) {
        MDebug::Enable = traced;
        answer = CloudDownload{.status = 500, .body = R"({"message":"down"})", .error = "HTTP 500"};
        CloudController::getRequest<CloudFeedbackRequest>("https://quorvel.example/api/feedback").sendRequest({}, {});
        // The first request keeps its own copy of the reply, so only the second one goes
        // unanswered.
        answer.reset();
        CloudController::getRequest<CloudFeedbackRequest>("https://quorvel.example/api/feedback").sendRequest({}, {});
        // Long enough for the reply in the next frame and for the 60 second limit of the silent
        // request.
        RunFor(61);
        MDebug::Enable = false;
    };
    fail(false);
    EXPECT_THAT(Logged(Log::Channel::Error), testing::IsEmpty());
    fail(true);
    // Even with the trace on, failures are written as information and not as errors, so the error
    // channel stays empty.
    EXPECT_THAT(Logged(Log::Channel::Error), testing::IsEmpty());
    const std::vector<std::string> info = Logged(Log::Channel::Info);
    EXPECT_THAT(info, testing::Contains(testing::HasSubstr(
                          "<color=red>[Cloud] Error: HTTP 500 Response: {\"message\":\"down\"}</color>")));
    EXPECT_THAT(info, testing::Contains(testing::HasSubstr("<color=red>[Cloud] Request timed out.</color>")));
}

TEST_F(CloudControllerTest, TheTraceIsWrittenOnlyWhenTurnedOn)
{
    // The value of errorMessage is itself JSON written as text, so it has to be parsed a second
    // time before the code 401 can be seen.
    answer = CloudDownload{.status = 200, .body = R"({"errorMessage":"{\"code\":\"401\",\"message\":\"expired\"}"})"};
    Make();
    const auto send = [&] {
        auto request = CloudController::getRequest<CloudFeedbackRequest>("https://quorvel.example/api/feedback");
        request.sendRequest({}, {});
        RunFor(0.5f);
    };
    const auto traced = [&] {
        std::vector<std::string> lines;
        // The line with the body does not carry the `[Cloud]` mark, so it is looked for
        // separately.
        for (std::string line : Logged(Log::Channel::Info))
            if (line.find("[Cloud]") != std::string::npos || line.find("---Body") != std::string::npos)
                lines.push_back(line);
        return lines;
    };
    send();
    EXPECT_THAT(traced(), testing::IsEmpty());

    MDebug::Enable = true;
    send();
    MDebug::Enable = false;
    send();
    std::vector<std::string> lines = traced();
    // Three requests were sent, but the trace was on for the second only, so all four lines belong
    // to that one.
    ASSERT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    // Each line starts with the running time in seconds.
    for (std::string& line : lines)
        line.erase(0, line.find_first_not_of("0123456789."));
    EXPECT_EQ(lines[0], "[Cloud] Processing priority queue [1 / 1] itemsToProcess: 1");
    EXPECT_THAT(lines[1], testing::StartsWith("---Body: {\"email\""));
    EXPECT_THAT(lines[2], testing::StartsWith("[Cloud] Response: {"));
    EXPECT_EQ(lines[3], "[Cloud] Refreshing access token") << "an expired token is reported to the controller";
}

TEST_F(CloudControllerTest, TheFeedbackFormIsSentToTheFeedbackServiceAndHearsItsAnswer)
{
    Make();
    CloudFeedbackService& service = Scene::Root().AddChild<CloudFeedbackService>("CloudFeedbackService");
    std::vector<bool> answers;
    const auto send = [&](int status) {
        answer = CloudDownload{.status = status, .body = "{}"};
        service.Send(owner, {.Email = "a@b.c", .Rating = 4, .Feedback = "more bees"},
                     [&](bool isSent) { answers.push_back(isSent); });
        RunFor(0.5f);
    };
    send(200);
    send(400);
    {
        // This lifetime ends with the block, before a frame has run. The post has already left and
        // is counted as the third, but its callback is dropped with its owner.
        const Lifetime closed;
        answer = CloudDownload{.status = 200, .body = "{}"};
        service.Send(closed, {}, [&](bool isSent) { answers.push_back(isSent); });
    }
    // Runs the frame in which the late reply would arrive, so that a callback wrongly kept alive
    // would show up as a third answer.
    RunFor(0.5f);
    EXPECT_THAT(answers, ElementsAre(true, false)) << "a form closed before its answer hears nothing";
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].url, CloudFeedbackService::Address);
    EXPECT_NE(posts[0].body.find(R"("feedback":"more bees")"), std::string::npos);
    EXPECT_FALSE(service.GetDeviceInfo().Platform.empty());
}

TEST_F(CloudControllerTest, TheCountryLookupStoresItsAnswerOnceAndTheHelpersAnswer)
{
    answer = CloudDownload{.status = 200, .body = R"({"countryCode":"DE","country":"Germany"})"};
    Make();
    NativeHelper::FindCountryByApi(owner);
    RunFor(0.5f);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "{}") << "the lookup's body is empty";
    EXPECT_EQ(Preferences::GetString("country_name"), "Germany");
    // The stored country name makes the second call end early, so the number of posts stays at 1.
    NativeHelper::FindCountryByApi(owner);
    EXPECT_EQ(posts.size(), 1u);

    EXPECT_EQ(StatisticHelper::GetOSVersion("Android 13 API-33 build"), "API-33");
    // A text with no API level still gives a result; here it is all that follows the first hyphen.
    EXPECT_EQ(StatisticHelper::GetOSVersion("Linux 6.1.0-18-amd64 x86_64 long"), "18-amd64 x86_64 long");
    EXPECT_EQ(NativeHelper::GetCountryCode(), "US") << "the default device names no region";
}

/// Keeps what reaches the server, and answers nothing.
class RecordingBackend final : public Backend {
public:
    // Each pair holds the name of the operation, then the body as JSON text.
    std::vector<std::pair<std::string, std::string>> sent;

protected:
    void Send(const Lifetime&, std::string_view operation, wire::Effect, Json body, RawReply) override
    {
        sent.emplace_back(std::string(operation), body.Dump());
    }
};

TEST_F(CloudControllerTest, TheWayToTheServerAddsTheLocalesRegionToTheCountryLookup)
{
    auto backend = std::make_shared<RecordingBackend>();
    Platform().backend = backend;
    // The region is taken from the locale: `de_DE.UTF-8` gives DE, which the transport adds to the
    // empty body.
    Platform().device = std::make_shared<LocalDeviceInfo>(std::map<std::string, std::string>{{"LANG", "de_DE.UTF-8"}});
    ServerTransport()(owner, {.url = "https://quorvel.example/api/country", .body = "{}"}, [](const CloudDownload&) {});
    // The platform is shared, so the recorder and the German device are replaced before the next
    // test can meet them.
    Platform().backend = std::make_shared<Backend>();
    Platform().device = std::make_shared<DeviceInfo>();
    ASSERT_EQ(backend->sent.size(), 1u);
    EXPECT_EQ(backend->sent[0].second, R"({"Region":"DE"})");
}

TEST_F(CloudControllerTest, TheDeviceRecordIsKeptForTheRunAndMadeAgainInTheNext)
{
    EXPECT_EQ(StatisticHelper::GetDeviceInfo().Country, "Unknown") << "before the country lookup";
    // The first read has already built a record with an unknown country. Only a new run discards
    // it, so without this restart the name stored next would not be seen.
    Restart();
    Preferences::SetString("country_name", "Germany");
    EXPECT_EQ(StatisticHelper::GetDeviceInfo().Country, "Germany");
    Preferences::SetString("country_name", "France");
    EXPECT_EQ(StatisticHelper::GetDeviceInfo().Country, "Germany") << "built once in a run";
    Restart();
    Preferences::SetString("country_name", "France");
    EXPECT_EQ(StatisticHelper::GetDeviceInfo().Country, "France");
}

} // namespace
} // namespace quorvel::Cloud
