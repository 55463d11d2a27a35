/*
 * Clears a race record for the next race of the same event and handles its table of finish ranks.
 */
#include "events/race/WordRaceData.h"

#include <algorithm>

namespace quorvel {

void WordRaceData::ResetNewRace()
{
    Score = 0;
    HasFinishedRace = false;
    HasJoinedRace = false;
    UserIDs.clear();
    UserStartScores.clear();
    UserRaceFinishes.clear();
    UserPositionsOnUI.clear();
    UserWordRaceDataArray.clear();
    BotDataIns = {};
    ++CurrentRace;
}

void WordRaceData::SetupUserRaceFinishesDefaultValue()
{
    // Overwrites only the entries that exist; an empty table stays empty.
    std::ranges::fill(UserRaceFinishes, -1);
}

bool WordRaceData::NeedSetupUserRaceFinishesDefaultValue() const
{
    return std::ranges::all_of(UserRaceFinishes, [](int finish) { return finish == 0; });
}

} // namespace quorvel
