/*
 * Checks the records around the cloud services, and a few small services beside them. The parsing
 * tests build a CloudDownload by hand and read the record made from it, with no controller or
 * frame involved. The worker test does need frames, because its transport replies one frame later
 * and its rule concerns what happens in between. The live chat test follows a service as it joins
 * and leaves the ServiceE hub.
 */
#include "engine/core/MainThread.h"
#include "engine/scene/SceneObject.h"
#include "platform/Platform.h"
#include "platform/local/LocalReachability.h"
#include "services/GameVersion.h"
#include "services/ServiceMgr.h"
#include "services/cloud/CloudResponse.h"
#include "services/cloud/OGSWorker.h"
#include "support/EngineTest.h"

namespace quorvel {
namespace {

using namespace Cloud;
using testing::Contains;

class CloudRecordsTest : public EngineTest {};

TEST_F(CloudRecordsTest, AResponseReadsWhatIsThereAndLeavesTheRestEmpty)
{
    // An array is valid JSON, so the decoded value is kept, but it has no named members, so the
    // fields read by name stay empty.
    CloudResponse list = CloudResponse::build({.status = 200, .body = "[1,2]"});
    EXPECT_EQ(list.responseCode, "200");
    EXPECT_EQ(list.responseRaw, "[1,2]");
    EXPECT_TRUE(list.responseDecodedJson);
    EXPECT_FALSE(list.responseData);
    EXPECT_FALSE(list.responseMessage);
    EXPECT_FALSE(list.responseErrorMessage);

    CloudResponse expired = CloudResponse::build(
        {.status = 200, .body = R"({"message":"hi","errorMessage":"{\"message\":\"expired\",\"code\":\"401\"}"})"});
    EXPECT_EQ(expired.responseMessage, "hi");
    ASSERT_TRUE(expired.responseErrorMessage);
    // The inner code is the text "401" and is stored as a number. It is this code, and not the
    // status of 200, that asks for a new access token.
    EXPECT_EQ(expired.responseErrorMessage->code, 401);
    EXPECT_TRUE(expired.accessTokenRefreshAsked);

    CloudResponse broken =
        CloudResponse::build({.status = 200, .body = R"({"errorMessage":"{\"message\":\"x\",\"code\":\"abc\"}"})"});
    // A code that is not a number discards the whole inner error, its message included, and leaves
    // a warning in place of an exception.
    EXPECT_FALSE(broken.responseErrorMessage);
    EXPECT_FALSE(broken.accessTokenRefreshAsked);
    EXPECT_THAT(Logged(Log::Channel::Warning), Contains("[Cloud] Cannot parse errorMessage"));
}

TEST_F(CloudRecordsTest, TheCountryAndTheFailures)
{
    CloudGetCountryResponse country;
    country.parseResponse({.status = 200, .body = R"({"country":"Germany"})"});
    // A missing member of an object gives an empty text, while a body that is no object leaves the
    // field unset, as the next record shows.
    EXPECT_EQ(country.IsoCountryCode, "");
    EXPECT_EQ(country.CountryName, "Germany");
    CloudGetCountryResponse notObject;
    notObject.parseResponse({.status = 200, .body = "\"DE\""});
    EXPECT_FALSE(notObject.IsoCountryCode);
    EXPECT_FALSE(notObject.CountryName);

    const CloudError timeOut = CloudError::TimeOut();
    EXPECT_EQ(timeOut.responseErrorCode, "444");
    EXPECT_EQ(timeOut.responseMessage, "Request timed out.");
    // A time-out has no body from a server, yet it carries a JSON object, so code that reads the
    // decoded value finds one here as well.
    ASSERT_TRUE(timeOut.responseDecodedJson);
    EXPECT_TRUE(timeOut.responseDecodedJson->AsObject());

    CloudError refused;
    refused.parseResponse({.status = 429, .body = R"({"error":[1],"message":"slow down"})"});
    EXPECT_EQ(refused.responseErrorCode, "429");
    EXPECT_EQ(refused.responseMessage, "slow down");
    // The body has two members, so a size of 1 shows that this data is not simply the whole body.
    EXPECT_EQ(refused.parseResponseData()->size(), 1u);
    // A refusal is never a success, whatever the transport said.
    EXPECT_FALSE(CloudDownload({.status = 503, .body = "{}"}).IsSuccess());
    EXPECT_TRUE(CloudDownload({.status = 200, .body = "{}"}).IsSuccess());
}

TEST_F(CloudRecordsTest, TheWorkerSendsOneAtATime)
{
    // The worker sends nothing when the network is out of reach, so it has to be reachable before
    // the first call.
    Platform().reachability = std::make_shared<LocalReachability>(true);
    int sent = 0;
    CloudDownload answer{.status = 500, .body = "{}"};
    auto& worker =
        Scene::Root().AddChild<OGSWorker>("OGSWorker", [&](const Lifetime& owner, const CloudPost& post, auto done) {
            ++sent;
            EXPECT_EQ(post.headers.at("Authorization"), "Basic x");
            // The reply waits for the next frame, which keeps the first request in flight while
            // the second call is made and dropped.
            PostToNextFrame(owner, [done, answer] { done(answer); });
        });
    std::vector<std::string> reports;
    const auto success = [&](const CloudDownload&) { reports.push_back("success"); };
    // The request is in flight until its callback has run: a call made from there is dropped too.
    const auto failure = [&](const CloudDownload&) {
        reports.push_back(worker.IsCreatingUser() ? "failure in flight" : "failure");
        worker.CreateOGSUserAsync("https://a/api/users", "{}", {{"Authorization", "Basic x"}}, success, success);
    };
    worker.CreateOGSUserAsync("https://a/api/users", "{}", {{"Authorization", "Basic x"}}, success, failure);
    worker.CreateOGSUserAsync("https://a/api/users", "{}", {{"Authorization", "Basic x"}}, success, failure);
    EXPECT_TRUE(worker.IsCreatingUser());
    // More frames than one reply needs, so that a call wrongly accepted from the callback would
    // also be sent and raise `sent` to 2.
    Step(3);
    EXPECT_EQ(sent, 1);
    EXPECT_THAT(reports, testing::ElementsAre("failure in flight"));
    EXPECT_FALSE(worker.IsCreatingUser());

    // The cast succeeds because this test installed a LocalReachability itself; with the default
    // object it would give null.
    std::dynamic_pointer_cast<LocalReachability>(Platform().reachability)->SetReachable(false);
    worker.CreateOGSUserAsync("https://a/api/users", "{}", {{"Authorization", "Basic x"}}, success, failure);
    Step(3);
    EXPECT_EQ(sent, 1);
    // A call refused for lack of a network must not leave the worker marked as busy, or every
    // later call would be dropped.
    EXPECT_FALSE(worker.IsCreatingUser());
    Platform().reachability = std::make_shared<Reachability>();
}

TEST_F(CloudRecordsTest, TheVersionAndTheSocialRecords)
{
    // Both values change with each new version of the game, and this test with them.
    EXPECT_EQ(GameVersion::Get().buildNumber, 683);
    EXPECT_EQ(GameVersion::Get().versionString, "2.17.3");

    AFriend buddy(FriendStructParse{.name = "Ana", .id = "7"});
    std::vector<AFriend::TagChange> changes;
    buddy.OnValueChange.Add(owner, [&](const AFriend&, AFriend::TagChange tag) { changes.push_back(tag); });
    // Setting the value a friend already has is silent: the level starts at 0 and the name is
    // already Ana, so only the step to 4 is reported.
    buddy.SetLevel(0);
    buddy.SetLevel(4);
    buddy.SetName("Ana");
    EXPECT_THAT(changes, testing::ElementsAre(AFriend::TagChange::Level));

    FriendStructParse parsed{.name = "Zoë", .id = "1"};
    parsed.ConvertNameToASCII();
    // The letter takes two bytes in UTF-8 but becomes one question mark, so the conversion goes by
    // character and not by byte.
    EXPECT_EQ(parsed.name, "Zo?");
}

TEST_F(CloudRecordsTest, TheLiveChatTakesPartOnlyWhenTheSettingsAskForIt)
{
    Services::LiveChatService chat;
    // A null result means that the service stays out, and then it must not have added a handler
    // either.
    EXPECT_EQ(chat.Init({.UseLiveChat = false}, ServiceE()), nullptr);
    EXPECT_FALSE(ServiceE().OpenLiveChat.HasHandlers());
    EXPECT_EQ(chat.Init({.UseLiveChat = true}, ServiceE()), &chat);
    EXPECT_TRUE(ServiceE().OpenLiveChat.HasHandlers());
    chat.Dispose();
    EXPECT_FALSE(ServiceE().OpenLiveChat.HasHandlers());
    Services::CompetitionService competition;
    EXPECT_EQ(competition.Init({}, ServiceE()), nullptr);
}

} // namespace
} // namespace quorvel
