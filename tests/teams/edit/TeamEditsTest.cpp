/*
 * Compares the values of a team form with the stored team record, then turns the list of changed
 * properties into the chat line that announces them.
 */
#include "teams/edit/TeamEdits.h"

#include "engine/text/TextLabel.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(TeamEdits, ListsTheChangedPropertiesInOrder)
{
    GroupDatabaseData team;
    team.groupName = "Owls";
    team.groupDescription = "Night birds";
    team.requiredBrilliance = 5000;
    team.groupType = GroupType::Private;
    // Names no badge, and neither does the record, so the two defaults must compare as equal.
    const GroupInfo same{.GroupName = "Owls",
                         .GroupDescription = "Night birds",
                         .BrillianceRequired = 5000,
                         .TypeJoin = int(GroupType::Private)};
    EXPECT_TRUE(team_edits::CheckPropertiesEdited(same, team).empty());
    EXPECT_EQ(team_edits::EditInfoMessage("Ann", {}), "");

    GroupInfo badge = same;
    badge.TeamBadge.colorId = 2;
    EXPECT_EQ(team_edits::CheckPropertiesEdited(badge, team), (std::vector<std::string>{"team's badge"}));

    GroupInfo all = badge;
    all.GroupName = "Larks";
    all.GroupDescription = "";
    all.BrillianceRequired = 0;
    all.TypeJoin = int(GroupType::Public);
    // The badge was changed first but is listed fourth: the order is the function's own, not that
    // of the edits.
    const auto edited = team_edits::CheckPropertiesEdited(all, team);
    EXPECT_EQ(edited, (std::vector<std::string>{"team's name", "team's description", "team's requirement",
                                                "team's badge", "team's group type"}));
    // Markup typed into a nickname must be escaped, or it would act inside the coloured line.
    EXPECT_EQ(team_edits::EditInfoMessage("<b>Ann</b>", {"team's name", "team's badge"}),
              "<color=#F68E0B>" + EscapeMarkup("<b>Ann</b>") + "</color> has changed team's name, team's badge");
}

} // namespace
} // namespace quorvel
