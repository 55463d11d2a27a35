/*
 * Clamps the numbers of a profile in place and leaves its flags and lists alone.
 */
#include "game/profile/UserProfileData.h"

#include "game/GameSettings.h"

#include <algorithm>

namespace quorvel {

void UserProfileData::Sanitize()
{
    constexpr int MostOfAnything = 999'999'999;
    constexpr std::int64_t EndOfYear9999 = 253'402'300'799;

    for (int* count : {&NumberHintFree, &NumberFirecrackFree, &NumberBulleyesFree, &NumberBeesFree, &BrilliancePoint,
                       &Coin, &NumberStarCollection, &NumberGame, &NumberDailyChallengeCompleted,
                       &BrilliancePointMonthly, &HighestFinishedLevel})
        *count = std::clamp(*count, 0, MostOfAnything);
    CurrentLevel = std::clamp(CurrentLevel, 1, MostOfAnything);
    // CurrentLevel is clamped first because it is the lower bound here: current 7 with highest 3
    // gives highest 7.
    HighestLevel = std::clamp(HighestLevel, CurrentLevel, MostOfAnything);
    BeesFreeEndTime = std::clamp<std::int64_t>(BeesFreeEndTime, 0, EndOfYear9999);
    // The upper bound is the size itself, so the count with every picture unlocked is kept.
    CurrentPictureCollection =
        std::clamp(CurrentPictureCollection, 0, static_cast<int>(GameSettings::NumberStarRequirePicture.size()));
    Tier = std::clamp(Tier, 0, GameSettings::MAX_USER_TIER);
    DCStartYear = std::clamp(DCStartYear, 0, 9999);
}

} // namespace quorvel
