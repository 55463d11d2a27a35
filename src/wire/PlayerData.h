#pragma once

#include "engine/data/Record.h"
#include "wire/Accounts.h"

#include <optional>
#include <string>
#include <vector>

// What a player keeps on the server: user data (a JSON text a key), statistics (an integer a name), and what every
// player reads: the title data.

namespace quorvel::wire {

using TextMap = OrderedMap<std::string, std::string>;

/// The caller's own user data. A player id, when given, must be the caller's own.
struct GetUserData {
    std::vector<std::string> Keys;
    std::string PlayerId;
};
QUORVEL_RECORD(GetUserData, Keys, PlayerId)

/// Each asked-for key that the server holds, in the order asked. A new player's is empty, never an error.
struct UserData {
    TextMap Data;
};
QUORVEL_RECORD(UserData, Data)

/// Each key replaced by its text, verbatim; at most ten a request. Keys that the server fills are refused.
struct UpdateUserData {
    TextMap Data;
};
QUORVEL_RECORD(UpdateUserData, Data)

struct GetTitleData {
    std::vector<std::string> Keys;
};
QUORVEL_RECORD(GetTitleData, Keys)

/// Each asked-for key that is set; a missing key is absent.
struct TitleData {
    TextMap Data;
};
QUORVEL_RECORD(TitleData, Data)

struct StatisticUpdate {
    std::string StatisticName;
    /// Never missing: a statistic without a value is refused, not taken as 0.
    std::optional<std::int64_t> Value;
};
QUORVEL_RECORD(StatisticUpdate, StatisticName, Value)

/// The last value wins; a statistic is made when first posted.
struct UpdateStatistics {
    std::vector<StatisticUpdate> Statistics;
};
QUORVEL_RECORD(UpdateStatistics, Statistics)

/// A server function by name. Its result holds "messageValue", a text of JSON.
struct ExecuteFunction {
    std::string FunctionName;
    Json FunctionParameter;
};
QUORVEL_RECORD(ExecuteFunction, FunctionName, FunctionParameter)

struct FunctionResult {
    Json Result;
};
QUORVEL_RECORD(FunctionResult, Result)

} // namespace quorvel::wire

QUORVEL_OPERATION(GetUserData, UserData, Reads, Player)
QUORVEL_OPERATION(UpdateUserData, Nothing, Writes, Player)
QUORVEL_OPERATION(GetTitleData, TitleData, Reads, Anyone)
QUORVEL_OPERATION(UpdateStatistics, Nothing, Writes, Player)
QUORVEL_OPERATION(ExecuteFunction, FunctionResult, Writes, Player)
