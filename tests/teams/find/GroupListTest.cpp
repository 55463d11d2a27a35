/*
 * Checks the rules behind the team search and the team form on records made in memory. Team builds
 * a record, Add puts it into a Groups collection, and Ids reduces a result to its ids so that
 * order and content compare in one step. The list tests cover ranking, recommendation, the offered
 * button and the counts; the form tests cover typed text and the arrows that step through fixed
 * choices.
 */
#include "teams/find/GroupList.h"

#include "teams/find/TeamForm.h"
#include "teams/find/TeamUtils.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Member ids carry the team's id, as in "A-m0", so two teams never share a member. The count of
// members is what decides whether the team is full.
GroupDatabaseData Team(std::string id, GroupType type, int members, int required = 0)
{
    GroupDatabaseData team;
    team.groupId = std::move(id);
    team.groupName = "Team " + team.groupId;
    team.groupType = type;
    team.requiredBrilliance = required;
    for (int i = 0; i < members; ++i)
        team.memberIds_v2[team.groupId + "-m" + std::to_string(i)] = Json(i + 1);
    return team;
}

// Takes the collection by value and returns it, so calls can be nested or assigned back. The order
// of adding matters to the tests that compare whole lists.
group_list::Groups Add(group_list::Groups groups, const GroupDatabaseData& team)
{
    groups[team.groupId] = team;
    return groups;
}

std::vector<std::string> Ids(const std::vector<GroupDatabaseData>& teams)
{
    std::vector<std::string> ids;
    for (const auto& team : teams)
        ids.push_back(team.groupId);
    return ids;
}

TEST(GroupList, ShowsFifteenWithTheJoinableFirst)
{
    group_list::Groups many;
    for (int i = 0; i < 20; ++i)
        many = Add(many, Team("P" + std::to_string(i), GroupType::Public, 10));
    EXPECT_EQ(group_list::FilterGroup(many, 0, 15).size(), 15u);

    group_list::Groups mixed;
    // The closed teams go in first, yet must come after the open ones. Three joinable teams leave
    // twelve of the fifteen places, which R0 to R11 fill in the order they were added.
    for (int i = 0; i < 30; ++i)
        mixed = Add(mixed, Team("R" + std::to_string(i), GroupType::Private, 3));
    mixed = Add(mixed, Team("A", GroupType::Public, 1));
    mixed = Add(mixed, Team("B", GroupType::PublicPreCreate, 1));
    mixed = Add(mixed, Team("C", GroupType::Public, 49));
    const auto shown = Ids(group_list::FilterGroup(mixed, 0, 15));
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ((std::vector<std::string>(shown.begin(), shown.begin() + 4)),
              (std::vector<std::string>{"A", "B", "C", "R0"}));
    EXPECT_EQ(shown.back(), "R11");
}

TEST(GroupList, RecommendsOnlyOpenTeamsWithRoomWithinTheBrilliance)
{
    group_list::Groups groups;
    // A requirement equal to the player's brilliance is met: 5000 passes at 5000, while 5001 does
    // not. At 4999 even this team drops out.
    groups = Add(groups, Team("equal", GroupType::Public, 5, 5000));
    groups = Add(groups, Team("above", GroupType::Public, 5, 5001));
    groups = Add(groups, Team("full", GroupType::Public, 50));
    groups = Add(groups, Team("closed", GroupType::Private, 5));
    groups = Add(groups, Team("closedEarly", GroupType::PrivatePreCreate, 5));
    EXPECT_EQ(group_list::GetFilteredGroupList(groups, 5000), (std::vector<std::string>{"equal"}));
    EXPECT_TRUE(group_list::GetFilteredGroupList(groups, 4999).empty());
    // The others still fill the list, after the recommended ones.
    EXPECT_EQ(Ids(group_list::FilterGroup(groups, 5000, 15)),
              (std::vector<std::string>{"equal", "above", "full", "closed", "closedEarly"}));
}

TEST(GroupList, OfferFollowsBrillianceKindAndPendingRequest)
{
    GroupDatabaseData open = Team("O", GroupType::PublicPreCreate, 3, 5000);
    GroupDatabaseData closed = Team("C", GroupType::Private, 3);
    const std::vector<std::string> none;
    const std::vector<std::string> asked{"C"};
    using enum group_list::Offer;
    EXPECT_EQ(group_list::OfferFor(open, {"me", 4999, &none}), TooLittleBrilliance);
    EXPECT_EQ(group_list::OfferFor(open, {"me", 5000, &none}), Join);
    // Cancel is offered only when the player's list and the team's record agree on the request. If
    // just one side has it, the player may ask again.
    EXPECT_EQ(group_list::OfferFor(closed, {"me", 0, &asked}), Request) << "only the player lists the request";
    closed.requestMemberIds_v2["me"] = Json(1);
    EXPECT_EQ(group_list::OfferFor(closed, {"me", 0, &none}), Request) << "only the team lists the request";
    EXPECT_EQ(group_list::OfferFor(closed, {"me", 0, &asked}), Cancel);
}

TEST(GroupList, CountsAndSearch)
{
    GroupDatabaseData team = Team("T", GroupType::Public, 2);
    // Three ids are online in a team of two, so the shown count is capped at the member count.
    for (const char* id : {"a", "b", "c"})
        team.onlineMemberIds_v3[id] = Json(true);
    EXPECT_EQ(group_list::MemberInfo(team), "2 / 50");
    EXPECT_EQ(group_list::OnlineInfo(team), "2 / 2") << "never more online than members";
    EXPECT_FALSE(group_list::IsFull(Team("49", GroupType::Public, 49)));
    EXPECT_TRUE(group_list::IsFull(Team("50", GroupType::Public, 50)));

    // The spaces around the word do not count: two letters are left, one short of the three
    // needed.
    EXPECT_FALSE(group_list::IsValidSearch(" ab "));
    EXPECT_TRUE(group_list::IsValidSearch("abc"));
    group_list::Groups results = Add(Add({}, Team("mine", GroupType::Public, 1)), Team("other", GroupType::Public, 1));
    EXPECT_EQ(Ids(group_list::SearchResults(results, "mine")), (std::vector<std::string>{"other"}));
    EXPECT_EQ(Ids(group_list::SearchResults(results, "")).size(), 2u);
}

TEST(TeamForm, NamesAndDescriptions)
{
    // Stands in for the word filter, which the form functions take as an argument.
    const auto offensive = [](std::string_view text) { return text.find("rude") != std::string_view::npos; };
    struct Case {
        std::string typed;
        bool valid;
    };
    // The length is checked after trimming and must be 3 to 15: two letters fail, fifteen pass,
    // sixteen fail.
    for (const Case& name : {Case{"ab", false}, Case{"  abc  ", true}, Case{"abcdefghijklmnop", false},
                             Case{"abcdefghijklmno", true}, Case{"rude one", false}, Case{"Éçü", true}})
        EXPECT_EQ(team_form::IsValidName(team_form::Trim(name.typed), offensive), name.valid) << name.typed;
    EXPECT_EQ(team_form::Trim("  abc \t"), "abc");
    EXPECT_TRUE(team_form::IsValidDescription("", offensive));
    EXPECT_FALSE(team_form::IsValidDescription("so rude", offensive));
}

TEST(TeamForm, ArrowsGoRound)
{
    // There are four choices, 0 to 3, so a step back from 0 lands on 3 and a step on from 3 lands
    // on 0.
    EXPECT_EQ(team_form::NextBrillianceIndex(0, -1), 3);
    EXPECT_EQ(team_form::NextBrillianceIndex(3, 1), 0);
    EXPECT_EQ(team_form::BrillianceIndexOf(25000), 2);
    EXPECT_EQ(team_form::BrillianceIndexOf(1000), 0);

    // The arrows switch between open and closed within a pair. A team created in advance keeps a
    // PreCreate type whichever way the arrow goes.
    EXPECT_EQ(team_form::NextGroupType(GroupType::Private, 1), GroupType::Public);
    EXPECT_EQ(team_form::NextGroupType(GroupType::Public, -1), GroupType::Private);
    EXPECT_EQ(team_form::NextGroupType(GroupType::PrivatePreCreate, 1), GroupType::PublicPreCreate);
    EXPECT_EQ(team_form::NextGroupType(GroupType::PublicPreCreate, -1), GroupType::PrivatePreCreate);
    EXPECT_EQ(TeamUtils::ToName(team_form::NextGroupType(GroupType::PrivatePreCreate, 1)), "ANYONE");
    EXPECT_EQ(TeamUtils::ToName(GroupType::None), "NONE");
    EXPECT_EQ(TeamUtils::ToName(GroupType::Private), "BY REQUEST");
}

} // namespace
} // namespace quorvel
