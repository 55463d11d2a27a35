#pragma once

#include "engine/data/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

/// One racer of a race, as the backend answers it and the race screen shows it.
struct UserWordRaceData {
    /// Empty for a simulated racer.
    std::string Id;
    std::string Name;
    /// From 0, the leader.
    int Rank = 0;
    int AvatarId = 0;
    int TileId = 0;
    int BGId = 0;
    int Level = 0;
    /// Levels won in the race.
    int Brilliance = 0;

    void Clone(const UserWordRaceData& other) { *this = other; }
};
QUORVEL_RECORD(UserWordRaceData, Id, Name, Rank, AvatarId, TileId, BGId, Level, Brilliance)

/// A simulated racer: it wins a level at `NextBrillianceUpTime`, then draws the delay to its next one.
struct WordRaceBotDataItem {
    std::string Name;
    int AvatarId = 0;
    int Brilliance = 0;
    /// Seconds since 1970, UTC.
    std::int64_t NextBrillianceUpTime = 0;
};
QUORVEL_RECORD(WordRaceBotDataItem, Name, AvatarId, Brilliance, NextBrillianceUpTime)

struct WordRaceBotDataTable {
    /// Two once a race is set up; none in a new table.
    std::optional<std::vector<WordRaceBotDataItem>> BotData;
};
QUORVEL_RECORD(WordRaceBotDataTable, BotData)

/// The player's current race. Racer slot 0 is the player, then the real opponents in the backend's order, then the
/// two simulated racers; `UserStartScores`, `UserRaceFinishes` and `UserPositionsOnUI` are indexed by slot.
struct WordRaceData {
    /// Levels won since joining.
    int Score = 0;
    /// The result is settled: the race was completed or its event entered its claim state.
    bool HasFinishedRace = false;
    bool HasJoinedRace = false;
    /// A new event was announced and the home button has not shown its intro yet.
    bool HasTriggerNewEvent = false;
    /// The start of the race's event, "yyyy/MM/dd" with "-HH:mm" or "-HH:mm:ss" unless it is midnight.
    std::string EventStartDate;
    std::vector<std::string> UserIDs;
    /// Each slot's "WordRace" statistic when the race began or when that racer entered it.
    std::vector<int> UserStartScores;
    /// The rank latched when the race screen showed that racer cross the line; -1 while not finished.
    std::vector<int> UserRaceFinishes;
    /// The slot that each card of the race screen shows.
    std::vector<int> UserPositionsOnUI;
    std::vector<UserWordRaceData> UserWordRaceDataArray;
    WordRaceBotDataTable BotDataIns;
    /// Races finished and reset within this event.
    int CurrentRace = 0;
    /// Rewarded ads that doubled a prize within this event.
    int WatchAdsTimes = 0;

    /// Another race of the same event: the event's announcement, start and doublings stay.
    void ResetNewRace();
    void SetupUserRaceFinishesDefaultValue();
    /// True when every entry is 0, an empty table too.
    bool NeedSetupUserRaceFinishesDefaultValue() const;
};
QUORVEL_RECORD(WordRaceData, Score, HasFinishedRace, HasJoinedRace, HasTriggerNewEvent, EventStartDate, UserIDs,
               UserStartScores, UserRaceFinishes, UserPositionsOnUI, UserWordRaceDataArray, BotDataIns, CurrentRace,
               WatchAdsTimes)

} // namespace quorvel
