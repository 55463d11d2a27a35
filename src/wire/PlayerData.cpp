#include "wire/PlayerData.h"

#include <algorithm>
#include <array>

namespace quorvel::wire {

Effect FunctionEffect(std::string_view name)
{
    // The leaderboards, the tournament's and the race's standings, and the cloud save's copy for a sign-in.
    static constexpr std::array<std::string_view, 4> Reading{"getLeaderboardV3", "getUserDataTournament",
                                                             "getUserDataWordRaceV2", "getGameClassicData"};
    return std::ranges::find(Reading, name) != Reading.end() ? Effect::Reads : Effect::Writes;
}

Effect EffectOf(const GetUserData& request)
{
    return std::ranges::find(request.Keys, InboxKey) != request.Keys.end() ? Effect::Writes : Effect::Reads;
}

} // namespace quorvel::wire
