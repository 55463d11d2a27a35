/*
 * Exercises the chat rules as plain functions, with no scene, server or clock. The visibility
 * tests build a Message and a Viewer by hand, pass both to CanShowMessage with a message id, and
 * read the flags of the verdict. The others give text, times and user ids straight to the helpers.
 * No state passes from one test to the next, so a viewer that points at a team or a list borrows
 * it from the same test.
 */
#include "teams/chat/ChatRules.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// The sender serves as both nickname and user id, so a request from "me" belongs to the viewer
// whose userId is "me". The timestamp is in milliseconds.
Message Request(std::string sender, std::string text, std::int64_t timestamp = 7'000)
{
    return {.senderNickname = sender,
            .senderUserId = sender,
            .text = std::move(text),
            .timestamp = timestamp,
            .messageType = MessageType::REQUEST};
}

TEST(ChatRules, HintRequests)
{
    const chat_rules::Viewer me{.userId = "me"};
    // The stamp of 9'999 ms comes back as 9: whole seconds, with the rest cut off and not rounded.
    const auto own = chat_rules::CanShowMessage(Request("me", "HINT|5|a|b|c|d|e", 9'999), "m1", me);
    EXPECT_TRUE(own.show) << "the requester sees their own request at any count";
    EXPECT_EQ(own.ownRequestTime, 9);

    const auto four = chat_rules::CanShowMessage(Request("ann", "HINT|4|a|b|c|d"), "m2", me);
    EXPECT_TRUE(four.show);
    EXPECT_TRUE(four.keepAsOpenHint);
    // The viewer is already among the helpers, so the request is hidden from them at one of five,
    // yet it is kept as open because others can still help.
    const auto helped = chat_rules::CanShowMessage(Request("ann", "HINT|1|me"), "m3", me);
    EXPECT_FALSE(helped.show);
    EXPECT_TRUE(helped.keepAsOpenHint);
    const auto complete = chat_rules::CanShowMessage(Request("ann", "HINT|5|a|b|c|d|e"), "m4", me);
    EXPECT_FALSE(complete.show);
    EXPECT_TRUE(complete.dropOpenHint);
    EXPECT_TRUE(chat_rules::CanShowMessage(Request("ann", "WHAT|2"), "m5", me).keepAsOpenHint)
        << "an unknown kind counts as a hint request";
    EXPECT_TRUE(chat_rules::CanShowMessage(Request("ann", "3"), "m6", me).show) << "the old form shows";
}

TEST(ChatRules, JoinRequestsReachOnlyTheAdminOncePerPendingApplicant)
{
    GroupDatabaseData team;
    team.memberIds_v2["admin"] = Json(1);
    // This id is both a member and a pending applicant, for the case below where someone already
    // in the team still has a request standing.
    team.memberIds_v2["member"] = Json(2);
    team.requestMemberIds_v2["applicant"] = Json(1);
    team.requestMemberIds_v2["member"] = Json(1);
    const auto join = [](std::string sender) { return Request(sender, "JOIN|" + sender); };

    const auto other = chat_rules::CanShowMessage(join("applicant"), "j", {.userId = "member", .group = &team});
    EXPECT_FALSE(other.show);
    EXPECT_FALSE(other.deleteFromTree) << "only the admin tidies join requests";

    const chat_rules::Viewer admin{.userId = "admin", .isAdmin = true, .group = &team};
    const auto first = chat_rules::CanShowMessage(join("applicant"), "j1", admin);
    EXPECT_TRUE(first.show);
    EXPECT_TRUE(first.keepAsJoinRequest);
    // Differs from the admin above in one flag alone, so the changed verdict can come from nothing
    // else.
    chat_rules::Viewer seen = admin;
    seen.hasJoinRequestFrom = true;
    // In turn: a second request from an applicant whose first is already held, a request from
    // someone who is a member by now, and one from someone the team does not list as pending. For
    // the admin each is hidden and also removed from the tree.
    for (const auto& [message, viewer] :
         {std::pair{join("applicant"), seen}, std::pair{join("member"), admin}, std::pair{join("stranger"), admin}}) {
        const auto verdict = chat_rules::CanShowMessage(message, "jx", viewer);
        EXPECT_FALSE(verdict.show) << message.senderUserId;
        EXPECT_TRUE(verdict.deleteFromTree) << message.senderUserId;
    }
}

TEST(ChatRules, ReportedChatStaysHidden)
{
    const std::vector<std::string> reported{"bad"};
    const chat_rules::Viewer me{.userId = "me", .reportChatMessageIds = &reported};
    Message chat{.senderUserId = "ann", .text = "hi", .messageType = MessageType::CHAT};
    EXPECT_FALSE(chat_rules::CanShowMessage(chat, "bad", me).show);
    EXPECT_TRUE(chat_rules::CanShowMessage(chat, "good", me).show);
    // With the same reported id, only the type changes: a report hides chat, not info lines.
    chat.messageType = MessageType::INFO;
    EXPECT_TRUE(chat_rules::CanShowMessage(chat, "bad", me).show);
}

TEST(ChatRules, ExpiryAgeAndTheRequestButton)
{
    const double now = 10'000'000;
    // The message time is in milliseconds, now and the limit in seconds. The first message is
    // stamped 7'408'000'999 and is still within the limit; the second, at 7'407'999'000, is one
    // second past it.
    EXPECT_FALSE(chat_rules::IsExpired(now, std::int64_t(now - 2'592'000) * 1000 + 999, 2'592'000));
    EXPECT_TRUE(chat_rules::IsExpired(now, std::int64_t(now - 2'592'001) * 1000, 2'592'000));

    EXPECT_EQ(chat_rules::MessageAge(5 * 60), "0h 5m");
    EXPECT_EQ(chat_rules::MessageAge(26 * 3600), "1d 2h");
    // A message stamped ahead of the clock reads as just sent, without a minus sign.
    EXPECT_EQ(chat_rules::MessageAge(-3), "0h 0m");

    // Both times are in seconds here. The full wait is 14'400, so 400 seconds after the last
    // request 14'000 remain, and at 14'400 the wait is over.
    EXPECT_DOUBLE_EQ(chat_rules::RequestHintWait(now, std::int64_t(now) - 400), 14'000);
    EXPECT_EQ(chat_rules::RequestHintWait(now, std::int64_t(now) - 14'400), 0);
    EXPECT_EQ(chat_rules::GetRequestType("3"), RequestType::NONE);
    EXPECT_EQ(chat_rules::GetRequestType("JOIN|x"), RequestType::JOIN);
}

TEST(ChatRules, EachHelperCountsOnceUpToFive)
{
    EXPECT_EQ(chat_rules::AddHelp("HINT|0", "a", "req"), "HINT|1|a");
    EXPECT_EQ(chat_rules::AddHelp("HINT|4|a|b|c|d", "e", "req"), "HINT|5|a|b|c|d|e");
    // The old form holds a bare count without ids, so the new text says three helpers but can list
    // only the one just added.
    EXPECT_EQ(chat_rules::AddHelp("2", "a", "req"), "HINT|3|a") << "the old form is rewritten in the new one";
    // Two helpers at once: the second merges into what the first wrote.
    const auto first = chat_rules::AddHelp("HINT|1|a", "b", "req");
    ASSERT_TRUE(first);
    EXPECT_EQ(chat_rules::AddHelp(*first, "c", "req"), "HINT|3|a|b|c");
    // No text comes back for a helper already listed, for a sixth helper, for the requester
    // helping themselves, or for a request that is not for a hint.
    for (const auto& [text, helper] : {std::pair{"HINT|2|a|b", "a"}, std::pair{"HINT|5|a|b|c|d|e", "f"},
                                       std::pair{"HINT|1|a", "req"}, std::pair{"JOIN|x", "a"}})
        EXPECT_FALSE(chat_rules::AddHelp(text, helper, "req")) << text << " " << helper;
}

TEST(ChatRules, AMessageOfAnUnknownKindOrTooLargeIsLeftOut)
{
    const chat_rules::Viewer me{.userId = "me"};
    // The cast lets a test make kinds that the enum does not have, as a record read from outside
    // might hold.
    const auto line = [](int kind, std::string text, std::string name = "ann") {
        return Message{.senderNickname = std::move(name),
                       .senderUserId = "ann",
                       .text = std::move(text),
                       .messageType = static_cast<MessageType>(kind)};
    };
    EXPECT_TRUE(chat_rules::CanShowMessage(line(0, "Hello owls"), "a", me).show);
    EXPECT_TRUE(chat_rules::CanShowMessage(line(2, "Chen joined the team"), "b", me).show);
    EXPECT_TRUE(chat_rules::CanShowMessage(line(0, std::string(1000, 'x')), "c", me).show);
    // Text of 1000 characters passes above and 1025 fails here. An oversized nickname or join
    // request is left out as well.
    for (const Message& unusable :
         {line(77, "Hello"), line(-1, "Hello"), line(-5, "Hello"), line(0, std::string(1025, 'x')),
          line(0, "Hi", std::string(60'000, 'n')), line(1, "JOIN|ann|" + std::string(200'000, 'p'))}) {
        const auto verdict = chat_rules::CanShowMessage(unusable, "d", me);
        EXPECT_FALSE(verdict.show);
        // Leaving a message out is not the same as tidying it: no flag asks for it to be kept or
        // deleted.
        EXPECT_FALSE(verdict.keepAsOpenHint || verdict.keepAsJoinRequest || verdict.deleteFromTree);
    }
}

} // namespace
} // namespace quorvel
