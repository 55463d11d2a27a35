/*
 * Feeds ending notices to one EndedSessions and asks it about sessions at a given time, with no
 * server behind it. Notes add up, so the order of calls matters: bob's session counts as live
 * until the notice with its hash is noted.
 */
#include "server/accounts/Sessions.h"

#include <gtest/gtest.h>

namespace quorvel::server {
namespace {

db::Change Ending(std::string player, std::string body)
{
    return {.kind = std::string(SessionEndedChange), .subject = std::move(player), .body = std::move(body)};
}

TEST(EndedSessionsTest, AnEndingOfAllSessionsReachesOnlyThoseOpenedBeforeIt)
{
    constexpr std::int64_t Now = 1'900'000'000'000;
    EndedSessions ended;
    // A body with just an At ends ada's sessions last checked before it: Now - 1 has ended, Now +
    // 1 has not.
    ended.Note(Ending("ada", R"({"At":)" + std::to_string(Now) + "}"));
    const Session before{.player = "ada", .tokenHash = "h1", .expires = Now + 60'000, .checked = Now - 1};
    const Session after{.player = "ada", .tokenHash = "h2", .expires = Now + 60'000, .checked = Now + 1};
    const Session other{.player = "bob", .tokenHash = "h3", .expires = Now + 60'000, .checked = Now - 1};
    EXPECT_TRUE(ended.HasEnded(before, Now));
    EXPECT_FALSE(ended.HasEnded(after, Now)) << "a login after the ending lives";
    EXPECT_FALSE(ended.HasEnded(other, Now));

    // One session by its hash; and an expired one has ended whatever was heard.
    ended.Note(Ending("bob", SessionEndedBody("h3", Now + 60'000)));
    EXPECT_TRUE(ended.HasEnded(other, Now));
    // The bound is inclusive: a session whose expires equals the time asked about has ended.
    EXPECT_TRUE(ended.HasEnded(Session{.player = "cy", .tokenHash = "h4", .expires = Now, .checked = Now}, Now));
}

} // namespace
} // namespace quorvel::server
