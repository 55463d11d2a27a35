#pragma once

#include "game/hubs/GameTypes.h"
#include "utils/singletons/Singleton.h"

#include <functional>
#include <utility>
#include <vector>

namespace quorvel {

/// Keeps the tournament and the word race from overlapping in the player's view: when one starts, the other settles
/// its finished state at once.
class SocialEventManager : public Singleton<SocialEventManager> {
public:
    void CheckAutoCompleteEvent(SocialEventType type);
    void AutoCompleteTournament();
    void AutoCompleteWordRace();

private:
    void OnRegistered() override;

    std::vector<std::pair<SocialEventType, std::function<void()>>> eventDict;
};

} // namespace quorvel
