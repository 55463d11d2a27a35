/*
 * Turns a member's or team's raw numbers and names into the strings and picture indices that are
 * shown. The functions hold no state and work from their arguments alone.
 */
#include "teams/info/MemberRows.h"

#include "engine/text/TextLabel.h"
#include "engine/text/Utf8.h"
#include "teams/find/TeamUtils.h"

#include <fmt/format.h>

namespace quorvel::member_rows {

std::string ShortNickname(std::string_view nickname)
{
    // Length is counted in decoded characters, not bytes, so the cut cannot split a multi-byte
    // one.
    const std::u32string characters = DecodeUtf8(nickname);
    if (characters.size() <= 12)
        return std::string(nickname);
    return EncodeUtf8(std::u32string_view(characters).substr(0, 8)) + "...";
}

std::string RankText(const LeaderboardUserData& entry)
{
    return entry.brilliance <= 0 || entry.rank < 0 ? "N/A" : std::to_string(entry.rank);
}

std::optional<int> TrophyIndex(int rank)
{
    // Places count from 1 and indices from 0, so place 3 gives 2.
    if (rank < 1 || rank > 3)
        return std::nullopt;
    return rank - 1;
}

int TitleIndex(int rank, int count)
{
    // With a count of 5, place 4 gives 3, places 5 and 9 give 4, and place 0 gives 0.
    if (count <= 0)
        return 0;
    if (rank >= count)
        return count - 1;
    return std::max(rank - 1, 0);
}

std::string KickMessage(std::string_view nickname)
{
    return "Do you want to remove<br>\"<color=#FFFFFF>" + EscapeMarkup(nickname) + "</color>\"<br>from the team?";
}

std::vector<InfoCard> InfoCards(const GroupDatabaseData& group, int teamBrilliance, int teamHelps)
{
    return {
        {"Team Brilliance", fmt::format("{} <size=200%><sprite=0></size>", teamBrilliance)},
        {"Total Helps", fmt::format("{} <size=200%><sprite=1></size>", teamHelps)},
        {"Required Brilliance", fmt::format("{} <size=200%><sprite=0></size>", group.requiredBrilliance)},
        {"Join Type", std::string(TeamUtils::ToName(group.groupType))},
    };
}

} // namespace quorvel::member_rows
