#pragma once

#include "engine/data/Record.h"

#include <string>

namespace quorvel {

/// A compensation that the operator puts in the player's inbox, under "InboxRewardsData".
struct QCInboxRewardsData {
    int Coin = 0;
    int NumberHintFree = 0;
    int NumberFirecrackFree = 0;
    int NumberBulleyesFree = 0;
    int NumberBeesFree = 0;
    std::string Message;

    /// Any count above 0, or a message.
    bool HasValidReward() const
    {
        return Coin > 0 || NumberHintFree > 0 || NumberFirecrackFree > 0 || NumberBulleyesFree > 0 ||
               NumberBeesFree > 0 || !Message.empty();
    }
};
QUORVEL_RECORD(QCInboxRewardsData, Coin, NumberHintFree, NumberFirecrackFree, NumberBulleyesFree, NumberBeesFree,
               Message)

} // namespace quorvel
