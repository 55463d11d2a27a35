/*
 * Checks how team records pass between JSON and memory, and how requests, inbox entries and info
 * lines are packed into plain text. Records are read with FromJson, written with ToJson, and
 * changed one named property at a time through CheckAndApplyChanges. The text helpers are mostly
 * checked by writing a string and reading it back, or by comparing it with a literal. Each test
 * builds its own values, so the tests share no state and can run in any order.
 */
#include "teams/records/TeamRecords.h"

#include "engine/text/TextLabel.h"
#include "teams/records/TeamFeatureConfig.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TeamRecords, MissingKeysKeepTheirDefaults)
{
    // The key "unknown" must be skipped rather than fail the read. The ASSERT that follows ends
    // the test on a failed read, before the result is dereferenced.
    const Result<User> user = FromJson<User>(R"({"nickname":"Ann","groupId":"1AB","unknown":7})");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->nickname, "Ann");
    EXPECT_TRUE(user->requestGroupIds.empty());
    EXPECT_TRUE(user->inboxMessages.empty());
    EXPECT_TRUE(user->doneTutorialSteps.empty());

    const Result<GroupDatabaseData> team = FromJson<GroupDatabaseData>(R"({"groupId":"1AB","groupName":"Owls"})");
    ASSERT_TRUE(team);
    EXPECT_EQ(team->GetMemberCount(), 0);
    EXPECT_FALSE(team->HasMember("1AB"));
    EXPECT_EQ(team->groupType, GroupType::Public);
}

TEST(TeamRecords, EnumsAreStoredAsNumbersInFieldOrder)
{
    GroupDatabaseData team;
    team.groupId = "2C";
    team.groupType = GroupType::Private;
    team.memberIds_v2["u1"] = Json(std::int64_t{1700000000});
    const std::string text = ToJson(team);
    EXPECT_NE(text.find(R"("groupType":1)"), std::string::npos);
    // A missing groupType would give npos and still satisfy this comparison, so the check above
    // for its presence is needed too.
    EXPECT_LT(text.find("groupId"), text.find("groupType"));
    EXPECT_NE(text.find(R"("memberIds_v2":{"u1":1700000000})"), std::string::npos);

    const Result<GroupDatabaseData> back = FromJson<GroupDatabaseData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->groupType, GroupType::Private);
    EXPECT_TRUE(back->HasMember("u1"));
}

TEST(TeamRecords, ValidDataNeedsIdAndName)
{
    GroupDatabaseData team;
    team.groupId = "1A";
    EXPECT_FALSE(team.IsValidData());
    // Clearing the id leaves the name alone, so each of the two fields is shown to be insufficient
    // without the other.
    team.groupId.clear();
    team.groupName = "Owls";
    EXPECT_FALSE(team.IsValidData());
    team.groupId = "1A";
    EXPECT_TRUE(team.IsValidData());
}

TEST(TeamRecords, AppliesOneChangedProperty)
{
    GroupDatabaseData team;
    team.CheckAndApplyChanges("groupType", Json(1));
    EXPECT_EQ(team.groupType, GroupType::Private);
    // The enum is accepted as a number or as its name. An unknown name keeps the current value,
    // here PublicPreCreate, and doesn't fall back to the default Public.
    team.CheckAndApplyChanges("groupType", Json("PublicPreCreate"));
    EXPECT_EQ(team.groupType, GroupType::PublicPreCreate);
    team.CheckAndApplyChanges("groupType", Json("nonsense"));
    EXPECT_EQ(team.groupType, GroupType::PublicPreCreate);

    team.memberIds_v2["old"] = Json(1);
    const GroupDatabaseData before = team.Clone();
    // The new object replaces the map instead of merging into it: "old" goes and the count is 2,
    // not 3. The clone taken before must still hold "old", so it can't share the map.
    team.CheckAndApplyChanges("memberIds_v2", Json(Json::Object{{"a", Json(5)}, {"b", Json(6)}}));
    EXPECT_EQ(team.GetMemberCount(), 2);
    EXPECT_FALSE(team.HasMember("old"));
    EXPECT_TRUE(before.HasMember("old"));
    // A value that isn't an object empties the map.
    team.CheckAndApplyChanges("memberIds_v2", Json(7));
    EXPECT_EQ(team.GetMemberCount(), 0);

    // Numbers in a list of ids become text, so 3 is kept as "3".
    team.CheckAndApplyChanges("memberIds", Json(Json::Array{Json("x"), Json(3)}));
    EXPECT_EQ(team.memberIds, (std::vector<std::string>{"x", "3"}));
    team.CheckAndApplyChanges("requiredBrilliance", Json(std::int64_t{250}));
    EXPECT_EQ(team.requiredBrilliance, 250);
    team.CheckAndApplyChanges("latestMessageTimestamp", Json(1.7e12));
    EXPECT_EQ(team.latestMessageTimestamp, 1700000000000);
    // The two badge parts left out of the object come out as 0.
    team.CheckAndApplyChanges("teamBadge", Json(Json::Object{{"iconId", Json(3)}, {"colorId", Json(2)}}));
    EXPECT_EQ(team.teamBadge, (TeamBadge{3, 0, 0, 2}));
    team.CheckAndApplyChanges(
        "leaderboard",
        Json(Json::Object{{"u1", Json(Json::Object{{"userId", Json("u1")}, {"brilliance", Json(40)}})}}));
    ASSERT_TRUE(team.leaderboard.contains("u1"));
    EXPECT_EQ(team.leaderboard["u1"].brilliance, 40);

    const std::string asText = ToJson(team);
    team.CheckAndApplyChanges("nothingLikeThis", Json("x"));
    EXPECT_EQ(ToJson(team), asText);
}

TEST(TeamRecords, PostedMessageCarriesThePlaceholder)
{
    Message message{.senderNickname = "Ann", .senderUserId = "u1", .text = "hi", .time = "12/30/2026 02:00:00"};
    message.messageType = MessageType::INFO;
    // The timestamp goes out as a marker that is replaced by the time of the write, while "time"
    // keeps the sender's own text.
    const ServerTimeMessage posted = ServerTimeMessage::From(message, ServerTimestampPlaceholder());
    EXPECT_EQ(ToJson(posted), R"({"senderNickname":"Ann","senderUserId":"u1","text":"hi","time":"12/30/2026 )"
                              R"(02:00:00","timestamp":{".sv":"timestamp"},"messageType":2})");
}

TEST(TeamTexts, HintAndJoinRequests)
{
    using namespace team_texts;
    EXPECT_EQ(RequestKind("HINT|0"), RequestType::HINT);
    // A bare number is also a hint request, holding just the help count.
    EXPECT_EQ(RequestKind("3"), RequestType::HINT);
    EXPECT_EQ(RequestKind("JOIN|u7"), RequestType::JOIN);
    EXPECT_EQ(ReadHintRequest("3").helpCount, 3);

    HintRequest request = ReadHintRequest("HINT|0");
    EXPECT_EQ(request.helpCount, 0);
    request.helpCount = 2;
    request.helperIds = {"u1", "u2"};
    EXPECT_EQ(WriteHintRequest(request), "HINT|2|u1|u2");
    EXPECT_EQ(ReadHintRequest("HINT|2|u1|u2").helperIds, (std::vector<std::string>{"u1", "u2"}));

    EXPECT_EQ(JoinRequester(JoinRequest("u7")), "u7");
    // An id that is empty or contains a dot or slash gives empty text, as does a request of
    // another kind. A slash separates the segments of a tree path, so such an id could point
    // elsewhere.
    for (const char* hostile : {"JOIN|", "JOIN|a/b", "JOIN|..", "JOIN|a..b", "HINT|u7", "JOIN|a.b"})
        EXPECT_EQ(JoinRequester(hostile), "") << hostile;
}

TEST(TeamTexts, InboxEntriesAndInfoLines)
{
    using namespace team_texts;
    EXPECT_EQ(InboxKind(KickEntry()), MessageType::KICK);
    EXPECT_EQ(InboxKind(LeaderEntry()), MessageType::INBOX);
    EXPECT_EQ(InboxText(LeaderEntry()), "You have become the team leader");
    EXPECT_EQ(InboxKind("INFO|hello"), MessageType::INFO);
    EXPECT_EQ(InboxKind("whatever"), MessageType::NONE);

    EXPECT_EQ(FormatTeamInfo(TeamFeatureConfig::JoinTeamMessage, "Ann"), "<color=#F68E0B>Ann</color> joined the team");
    EXPECT_EQ(FormatTeamInfo(TeamFeatureConfig::LeaveTeamMessage, "<b>x"),
              "<color=#F68E0B>" + EscapeMarkup("<b>x") + "</color> left the team");
    // Without this, an EscapeMarkup that returned its input unchanged would pass the check above.
    EXPECT_NE(EscapeMarkup("<b>x"), "<b>x");
}

TEST(TeamRecords, ByRequestKinds)
{
    EXPECT_FALSE(IsByRequest(GroupType::Public));
    EXPECT_FALSE(IsByRequest(GroupType::PublicPreCreate));
    EXPECT_TRUE(IsByRequest(GroupType::Private));
    EXPECT_TRUE(IsByRequest(GroupType::PrivatePreCreate));
}

} // namespace
} // namespace quorvel
