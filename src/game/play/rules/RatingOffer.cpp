/*
 * Decides whether a rating offer is due from two stored preferences, the rated flag and the date
 * of the last offer, and queues the popup on request.
 */
#include "game/play/rules/RatingOffer.h"

#include "engine/storage/Preferences.h"
#include "game/PlayerPrefKey.h"
#include "game/ports/ViewsPort.h"

namespace quorvel {

namespace {

constexpr int LastLevelWithoutOffer = 20;
constexpr int DaysBetweenOffers = 7;

bool HasRated()
{
    return Preferences::GetInt(PlayerPrefKey::IsShowRatingGame) > 0;
}

bool IsDue(int highestLevel, DateTime today)
{
    // The level matters only before the first offer: 20 gives none, 21 does. After that only the
    // date counts, and one that cannot be parsed means not due.
    const std::string text = Preferences::GetString(PlayerPrefKey::DateTurnOnRatingPopup);
    if (text.empty())
        return highestLevel > LastLevelWithoutOffer;
    const auto lastOffer = DateTime::Parse(text);
    return lastOffer && (today - *lastOffer).Days() >= DaysBetweenOffers;
}

} // namespace

bool IsShowRatingPopup(int highestLevel, DateTime today)
{
    if (HasRated() || !IsDue(highestLevel, today))
        return false;
    // Stored before answering, so asking again the same day gives false.
    Preferences::SetString(PlayerPrefKey::DateTurnOnRatingPopup, today.ToString());
    return true;
}

void SetupRatingPopup()
{
    if (!HasRated())
        Port<ViewsPort>().QueueRatingPopup();
}

} // namespace quorvel
