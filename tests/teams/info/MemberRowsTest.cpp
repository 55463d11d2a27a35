/*
 * Pins down the helpers that turn member and team values into list text, trophy and title indexes,
 * info cards and the kick prompt, calling them directly with literal values.
 */
#include "teams/info/MemberRows.h"

#include "engine/text/TextLabel.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(MemberRows, NamesRanksTrophiesAndTitles)
{
    EXPECT_EQ(member_rows::ShortNickname("abcdefghijkl"), "abcdefghijkl");
    // Twelve characters is the longest name kept whole; a thirteenth cuts it to eight plus three
    // dots.
    EXPECT_EQ(member_rows::ShortNickname("abcdefghijklm"), "abcdefgh...");
    EXPECT_EQ(member_rows::ShortNickname("ÄäÖöÜüßéèêëç"), "ÄäÖöÜüßéèêëç") << "characters, not bytes";

    // Zero brilliance hides even a valid rank.
    EXPECT_EQ(member_rows::RankText({.brilliance = 0, .rank = 2}), "N/A");
    EXPECT_EQ(member_rows::RankText({.brilliance = 10, .rank = -1}), "N/A");
    EXPECT_EQ(member_rows::RankText({.brilliance = 10, .rank = 2}), "2");
    EXPECT_EQ(member_rows::TrophyIndex(1), 0);
    EXPECT_EQ(member_rows::TrophyIndex(3), 2);
    EXPECT_FALSE(member_rows::TrophyIndex(4));
    EXPECT_EQ(member_rows::TitleIndex(1, 5), 0);
    EXPECT_EQ(member_rows::TitleIndex(4, 5), 3);
    EXPECT_EQ(member_rows::TitleIndex(5, 5), 4);
    // The first argument counts from 1 and the index from 0; past the end the last title is
    // reused, so 40 of 5 gives 4.
    EXPECT_EQ(member_rows::TitleIndex(40, 5), 4);
}

TEST(MemberRows, CardsAndTheKickMessage)
{
    GroupDatabaseData team;
    team.requiredBrilliance = 5000;
    team.groupType = GroupType::PrivatePreCreate;
    const auto cards = member_rows::InfoCards(team, 1234, 7);
    // Fatal on a mismatch, because the checks below index up to cards[3].
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0].title, "Team Brilliance");
    EXPECT_EQ(cards[0].info, "1234 <size=200%><sprite=0></size>");
    EXPECT_EQ(cards[1].info, "7 <size=200%><sprite=1></size>");
    EXPECT_EQ(cards[2].info, "5000 <size=200%><sprite=0></size>");
    EXPECT_EQ(cards[3].info, "BY REQUEST");
    EXPECT_EQ(member_rows::KickMessage("<b>x"),
              "Do you want to remove<br>\"<color=#FFFFFF>" + EscapeMarkup("<b>x") + "</color>\"<br>from the team?");
}

} // namespace
} // namespace quorvel
