/*
 * Answers a newly triggered social event by claiming the reward of the other kind, so a Tournament
 * event ends at WordRacePort and a WordRace event at TournamentPort.
 */
#include "backend/SocialEventManager.h"

#include "game/hubs/GameEvents.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/WordRacePort.h"

namespace quorvel {

void SocialEventManager::OnRegistered()
{
    GameE().OnTriggerNewSocialEvent.Add(*this, &SocialEventManager::CheckAutoCompleteEvent);
    eventDict = {{SocialEventType::Tournament, [this] { AutoCompleteTournament(); }},
                 {SocialEventType::WordRace, [this] { AutoCompleteWordRace(); }}};
}

void SocialEventManager::CheckAutoCompleteEvent(SocialEventType type)
{
    // Runs the entries whose key differs from the given type: for Tournament that is
    // AutoCompleteWordRace alone.
    for (const auto& [key, action] : eventDict) {
        if (key != type)
            action();
    }
}

void SocialEventManager::AutoCompleteTournament()
{
    Port<TournamentPort>().AutoClaimReward();
}

void SocialEventManager::AutoCompleteWordRace()
{
    Port<WordRacePort>().AutoClaimReward();
}

} // namespace quorvel
