/*
 * Calls the server's services through a TestClient that never logs in, checks each answer, and for
 * what is stored reads the tables back through the server's own database. The fixture gives each
 * test a new server on a fresh database, so exact counts hold, and a pinned clock, so times are
 * compared for equality. Refusals come in two forms: a Fault, read with Code(), and for
 * registration also an error inside a successful answer. The throttles count per server, so within
 * a test the order and number of calls matter.
 */
#include "server/db/Services.h"

#include "server/Context.h"
#include "server/ServerFixture.h"
#include "server/db/Analytics.h"
#include "server/db/PlayerData.h"
#include "wire/Errors.h"
#include "wire/Services.h"

#include <chrono>

namespace quorvel::server {
namespace {

using ServicesTest = ServerTest;
// The suite is named after the alias, so this covers the tests below and no other user of the
// fixture. Each runs once per kind of database.
QUORVEL_ON_BOTH_KINDS(ServicesTest);

// An instance id in the form the server takes, 32 hexadecimal digits; "not-an-instance" below is
// refused.
constexpr auto Instance = "0123456789abcdef0123456789abcdef";

// Ids here are 16 characters, and a shorter one is refused. The client time is fixed at 1234 so
// that a test can look for it in the stored row.
wire::AnalyticsEvent Event(std::string id, std::string name, std::vector<wire::AnalyticsParameter> parameters = {})
{
    return {.Id = std::move(id), .Name = std::move(name), .Parameters = std::move(parameters), .ClientTime = 1234};
}

TEST_P(ServicesTest, RemoteValuesAreWhatTheOperatorSetWithTheServersTimeAndAThrottle)
{
    // Written straight to the database of the running server, before the first fetch, so the value
    // has to reach the client without a restart.
    ASSERT_TRUE(server->GetContext().database->Write([](db::Transaction& transaction) {
        return db::WriteShared(transaction, db::Shared::RemoteValues, "tournament_enable", "1", true);
    }));
    const auto client = Connect();
    const auto fetched = client->Call(wire::FetchRemoteValues{});
    ASSERT_TRUE(fetched) << fetched.fault->Message;
    EXPECT_EQ(fetched->Values.at("tournament_enable"), "1");
    // Exact equality holds only because the server shares the test's pinned clock.
    EXPECT_EQ(fetched->FetchTime, clock->Now());

    // Starts at 1 for the fetch above and stops at the first refusal, so a refused third fetch
    // would leave 2. The bound of 100 ends the loop if no throttle exists.
    int answered = 1;
    while (answered < 100 && client->Call(wire::FetchRemoteValues{}))
        ++answered;
    EXPECT_LT(answered, 100) << "fetching is never throttled";
    // The loop dropped the refused answer, so one more fetch is made to read its code.
    EXPECT_EQ(client->Call(wire::FetchRemoteValues{}).Code(), wire::Errors::TooManyAttempts);
}

TEST_P(ServicesTest, EventsAreKeptWithTheirTypedParametersInOrderAndCountedOnceEach)
{
    const auto client = Connect();
    // One parameter of each type: 9'000'000'000 does not fit in 32 bits, so a LONG that was
    // narrowed would show, and 1.5 would lose its half if kept as an integer.
    const wire::LogEvents batch{
        .InstanceId = Instance,
        .Events = {Event("a000000000000001", "START_GAME",
                         {{.Name = "level", .Type = "INT", .Value = Json(7)},
                          {.Name = "mode", .Type = "STRING", .Value = Json("classic")},
                          {.Name = "time", .Type = "FLOAT", .Value = Json(1.5)},
                          {.Name = "total", .Type = "LONG", .Value = Json(std::int64_t{9'000'000'000})}}),
                   Event("a000000000000002", "GAME_OVER"), Event("a000000000000003", "START_GAME")},
        .UserProperties = {{"Country", "DE"}}};
    const auto logged = client->Call(batch);
    ASSERT_TRUE(logged) << logged.fault->Message;
    EXPECT_EQ(logged->Accepted, 3);
    // Sent again under a new write id, as after a lost answer and a restart: nothing is counted twice.
    EXPECT_EQ(client->Call(batch)->Accepted, 0);

    // The checks inside are EXPECTs because an ASSERT returns void and this lambda must return a
    // Status. The outer ASSERT_TRUE tells only whether the read itself succeeded.
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        const auto counts = db::EventCounts(transaction);
        // The counts are expected by name, not by arrival: GAME_OVER comes first although it was
        // sent second.
        EXPECT_EQ(*counts, (std::vector<std::pair<std::string, std::int64_t>>{{"GAME_OVER", 1}, {"START_GAME", 2}}));
        const auto events = db::ReadEvents(transaction, "START_GAME");
        EXPECT_EQ(events->size(), 2U);
        // Of the two START_GAME events only the first sent has parameters, so taking the front
        // also checks the order of the rows.
        const auto parameters = FromJson<std::vector<wire::AnalyticsParameter>>(events->front().parameters);
        EXPECT_TRUE(parameters);
        // Compared as JSON text, which covers the names, types, values and order of the parameters
        // at once.
        EXPECT_EQ(ToJson(*parameters), ToJson(batch.Events.front().Parameters));
        EXPECT_EQ(events->front().clientTime, 1234);
        EXPECT_EQ(events->front().instance, Instance);
        const auto properties = db::ReadUserProperties(transaction, Instance);
        EXPECT_EQ(*properties, (std::vector<std::pair<std::string, std::string>>{{"Country", "DE"}}));
        return {};
    }));
}

// Each batch holds an event that is good by itself, so a server that kept the good part and
// refused the rest would leave a row for the last check to find.
TEST_P(ServicesTest, ABatchOutOfBoundsIsRefusedWholeAndChangesNothing)
{
    const auto client = Connect();
    const auto good = Event("b000000000000001", "GOOD");
    // One event over the limit. The copies get ids of their own below, so that repeated ids play
    // no part in the refusal.
    auto many = std::vector<wire::AnalyticsEvent>(wire::AnalyticsLimits::Events + 1, good);
    // Zeros pad each id to 16 characters: 7 becomes "c", fourteen zeros and "7", and 12 becomes
    // "c", thirteen zeros and "12".
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i].Id = "c" + std::string(15 - std::to_string(i).size(), '0') + std::to_string(i);
    // Each row breaks one rule: the instance id, the number of events, an event's id, its name,
    // text for an INT, an INT of 2^40 that is beyond 32 bits, a number for a STRING, an unknown
    // type, a parameter named twice, and a text one byte too long.
    const struct {
        std::string instance;
        std::vector<wire::AnalyticsEvent> events;
    } cases[] = {
        {"not-an-instance", {good}},
        {Instance, many},
        {Instance, {good, Event("short", "X")}},
        {Instance, {good, Event("b000000000000002", "bad name")}},
        {Instance, {good, Event("b000000000000002", "X", {{"p", "INT", Json("seven")}})}},
        {Instance, {good, Event("b000000000000002", "X", {{"p", "INT", Json(std::int64_t{1} << 40)}})}},
        {Instance, {good, Event("b000000000000002", "X", {{"p", "STRING", Json(7)}})}},
        {Instance, {good, Event("b000000000000002", "X", {{"p", "BYTES", Json("x")}})}},
        {Instance, {good, Event("b000000000000002", "X", {{"p", "INT", Json(1)}, {"p", "INT", Json(2)}})}},
        {Instance,
         {good, Event("b000000000000002", "X",
                      {{"p", "STRING", Json(std::string(wire::AnalyticsLimits::TextBytes + 1, 'x'))}})}},
    };
    for (const auto& [instance, events] : cases)
        EXPECT_EQ(client->Call(wire::LogEvents{.InstanceId = instance, .Events = events}).Code(),
                  wire::Errors::BadRequest);
    // One look after all the cases is enough, as anything kept from one of them would still be
    // there.
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        EXPECT_TRUE(db::EventCounts(transaction)->empty());
        EXPECT_TRUE(db::ReadEvents(transaction)->empty());
        return {};
    }));
}

TEST_P(ServicesTest, AKnownDeviceIsGivenTheSameUserId)
{
    const auto client = Connect();
    // Varies only the three fields that matter here, so that two calls can differ in exactly one.
    const auto registration = [&](std::int64_t platform, std::string project, std::string device) {
        return client->Call(wire::OGSRequest{
            .m_platform = platform, .project_id = std::move(project), .android_advertising_id = std::move(device)});
    };
    const auto first = registration(2, "quorvel", "5b1e7c1c-0000-4000-8000-000000000001");
    // The first half says that the call was answered, the second that the service accepted it.
    // Both are needed before the result is read.
    ASSERT_TRUE(first && first->success);
    EXPECT_FALSE(first->result.orvane_id.empty());
    EXPECT_EQ(registration(2, "quorvel", "5b1e7c1c-0000-4000-8000-000000000001")->result.orvane_id,
              first->result.orvane_id);
    // Another device, then another project with the first device: each alone must give a new id,
    // so the id belongs to the pair.
    EXPECT_NE(registration(2, "quorvel", "5b1e7c1c-0000-4000-8000-000000000002")->result.orvane_id,
              first->result.orvane_id);
    EXPECT_NE(registration(2, "other", "5b1e7c1c-0000-4000-8000-000000000001")->result.orvane_id,
              first->result.orvane_id);

    // Each row spoils one field and expects that field's own error code.
    const struct {
        std::int64_t platform;
        std::string project, device;
        std::int64_t code;
    } refused[] = {{1, "quorvel", "a", 2}, {2, "", "a", 6}, {2, "quorvel", "", 4}};
    for (const auto& [platform, project, device, code] : refused) {
        const auto answer = registration(platform, project, device);
        // These refusals travel inside a normal answer, so the call itself must succeed and there
        // is no Fault to read.
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->success);
        EXPECT_EQ(answer->err.err_code, code);
    }
    // A malformed device id, unlike the rows above, is refused as a Fault, so Code() is checked
    // instead of err_code.
    EXPECT_EQ(registration(2, "quorvel", "../x").Code(), wire::Errors::BadRequest);
}

TEST_P(ServicesTest, FeedbackIsKeptForTheOperator)
{
    const auto client = Connect();
    // The form sends its time as decimal text, the SDK's poster as a number (the other posts here): both are kept.
    ASSERT_TRUE(client->Call(wire::FeedbackRequest{
        .email = "a@b.c", .feedback = "More levels, please", .rating = 5, .timestamp = Json("1799143200")}));
    // One above the 5 that was just accepted. This post and the two after it must leave nothing,
    // which the count of 1 below confirms.
    EXPECT_EQ(client->Call(wire::FeedbackRequest{.feedback = "x", .rating = 6}).Code(), wire::Errors::BadRequest);
    EXPECT_EQ(client->Call(wire::FeedbackRequest{.feedback = "x", .timestamp = Json("soon")}).Code(),
              wire::Errors::BadRequest);
    // 5000 characters are within the 8 KB allowed for a whole post, so it is the limit of the text
    // itself that refuses this. The next test shows that 3000 pass.
    EXPECT_EQ(client->Call(wire::FeedbackRequest{.feedback = std::string(5000, 'x')}).Code(), wire::Errors::BadRequest);
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        const auto kept = db::ReadFeedback(transaction);
        EXPECT_EQ(kept->size(), 1U);
        const auto body = FromJson<wire::FeedbackRequest>(kept->front().body);
        EXPECT_EQ(body->feedback, "More levels, please");
        EXPECT_EQ(body->email, "a@b.c");
        // Compared with a JSON string, so a time turned into a number on its way to the table
        // would fail.
        EXPECT_EQ(body->timestamp, Json("1799143200"));
        EXPECT_EQ(kept->front().received, clock->Now());
        return {};
    }));
}

// The budgets are spent in order, feedback first and then batches, and the second client at the
// end shows that they belong to the address.
TEST_P(ServicesTest, WhatNeedsNoSessionIsLimitedPerAddressAndInSize)
{
    const auto client = Connect("10.1.0.1");
    // A post of 8 KB at most, whichever field holds it, and ten a minute from one address.
    EXPECT_EQ(client->Call(wire::FeedbackRequest{.feedback = "hi", .tracking = std::string(9000, 't')}).Code(),
              wire::Errors::BadRequest);
    // All ten pass although an oversized post was refused just before, so that one used up none of
    // the budget. Together they hold 30,000 characters, far above 8 KB, so the size limit is per
    // post.
    for (int post = 0; post < 10; ++post)
        EXPECT_TRUE(client->Call(wire::FeedbackRequest{.feedback = std::string(3000, 'x'), .rating = 4})) << post;
    EXPECT_EQ(client->Call(wire::FeedbackRequest{.feedback = "one more", .rating = 4}).Code(),
              wire::Errors::TooManyAttempts);

    // A batch of 64 KB at most, and sixty a minute.
    std::vector<wire::AnalyticsEvent> heavy;
    // 80 texts of 1000 characters make 80,000 bytes, more than the 65,536 of 64 KB, before names
    // and ids are counted. The ids are in hexadecimal, so event 79 ends in "4f".
    for (int event = 0; event < 80; ++event) {
        heavy.push_back(Event(fmt::format("b{:015x}", event), "LEVEL_END",
                              {{.Name = "words", .Type = "STRING", .Value = Json(std::string(1000, 'w'))}}));
    }
    EXPECT_EQ(client->Call(wire::LogEvents{.InstanceId = Instance, .Events = heavy}).Code(), wire::Errors::BadRequest);
    // The budget fills again at one batch a second, so on a slow machine a batch or two more may pass meanwhile.
    const auto started = std::chrono::steady_clock::now();
    int sent = 0;
    // Each batch has an event id of its own, so none is a repeat. The loop ends at the first
    // refusal, or at 70 if none comes.
    while (sent < 70 && client->Call(wire::LogEvents{.InstanceId = Instance,
                                                     .Events = {Event(fmt::format("c{:015x}", sent), "START_GAME")}}))
        ++sent;
    // Measured in real time, as the pinned clock does not move. The seconds are rounded down: 2.6
    // s give 2, so up to 62 batches may pass.
    const auto refilled = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    EXPECT_GE(sent, 60);
    EXPECT_LE(sent, 60 + refilled.count()) << "sixty a minute, and one more for each second the batches took";

    // Exactly the ten accepted posts are stored; the oversized one and the eleventh left no row.
    ASSERT_TRUE(server->GetContext().database->Read([&](db::Transaction& transaction) -> Status {
        EXPECT_EQ(db::ReadFeedback(transaction)->size(), 10U);
        return {};
    }));
    if (OverSockets())
        return;
    // Another address is not slowed.
    const auto other = Connect("10.1.0.2");
    EXPECT_TRUE(other->Call(wire::FeedbackRequest{.feedback = "hello", .rating = 5}));
    EXPECT_TRUE(
        other->Call(wire::LogEvents{.InstanceId = Instance, .Events = {Event("d000000000000001", "START_GAME")}}));
}

TEST_P(ServicesTest, TheCountryIsTheLocalesRegionOrTheUnitedStates)
{
    const auto client = Connect();
    // "de" shows that the case of the letters does not matter, "zz" has the right form but names
    // no country, and "../.." has not even the form. The last two fall back to the United States.
    const struct {
        std::string region, code, name;
    } cases[] = {{"de", "DE", "Germany"},
                 {"GB", "GB", "United Kingdom"},
                 {"", "US", "United States"},
                 {"zz", "US", "United States"},
                 {"../..", "US", "United States"}};
    for (const auto& [region, code, name] : cases) {
        const auto country = client->Call(wire::GetCountry{.Region = region});
        // A region that is not known still gets an answer, never a Fault.
        ASSERT_TRUE(country);
        EXPECT_EQ(country->countryCode, code) << region;
        EXPECT_EQ(country->country, name) << region;
    }
}

} // namespace
} // namespace quorvel::server
