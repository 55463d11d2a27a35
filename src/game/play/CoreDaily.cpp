/*
 * Keeps the state of the daily challenge in step with the calendar and turns stars into pictures.
 * CheckDailyChallengeToday compares today with the stored day and month, closes an earlier day
 * through EndEarlierDay and starts the month's stars and pictures from zero when the month has
 * changed. AddDCStar adds stars and hands over to UnlockNextImage once the next picture's price is
 * reached. The butterfly's place and count live in the running level's statistics, not here.
 */
#include "game/play/CoreDaily.h"

#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "game/GameSettings.h"
#include "game/PlayerPrefKey.h"
#include "game/board/ResultDisplay.h"
#include "game/hubs/GameEvents.h"
#include "game/play/GameCore.h"
#include "game/ports/GalleryPort.h"
#include "game/ports/HomeScreenPort.h"
#include "game/profile/UserProfile.h"

namespace quorvel {

namespace {

// One star price is listed for each picture, so the table's length is also the number of pictures.
constexpr int PicturesPerMonth = GameSettings::NumberStarRequirePicture.size();

} // namespace

void CoreDaily::CheckDailyChallengeToday()
{
    UserProfile& profile = core.Profile();
    const DateTime today = Time::Today();
    dayDailyChallenge = DailyDay::Of(today);
    if (std::ranges::count(profile.DailyChallengeCompleted(), dayDailyChallenge.Number))
        IsDoneDailyChallengeToday = true;
    Port<HomeScreenPort>().SetupNewObj(!IsDoneDailyChallengeToday);

    const auto lastDay = DateTime::Parse(Preferences::GetString(UserProfile::CURRENT_DATE_DAILY_CHALLENGE));
    // Only a later day ends the stored one. A clock set back, or no readable date, leaves it as it
    // is.
    if (lastDay && today > lastDay->Date())
        EndEarlierDay();
    Preferences::SetString(UserProfile::CURRENT_DATE_DAILY_CHALLENGE, today.ToString());

    // The stored month is its number alone, so a player back after a whole year is told apart by the last day played.
    const bool isLaterYear = lastDay && lastDay->Year() != today.Year();
    if (Preferences::GetInt(UserProfile::CURRENT_MONTH_DAILY_CHALLENGE) != today.Month() || isLaterYear) {
        profile.NumberStarCollection() = 0;
        profile.CurrentPictureCollection() = 0;
        Preferences::SetInt(UserProfile::CURRENT_MONTH_DAILY_CHALLENGE, today.Month());
    }
}

void CoreDaily::EndEarlierDay()
{
    // This must be read before the loop below clears it. A day that was not completed is reported
    // as lost.
    if (Preferences::GetInt(PlayerPrefKey::IsCompletedDCToday) <= 0)
        GameE().DCGameOver(LevelStatistic(core.levelData), false);
    for (const char* key : {PlayerPrefKey::IsCompletedDCToday, UserProfile::IS_RESUME_DAILY_CHALLENGE,
                            PlayerPrefKey::IsPlayDailyChallenge, PlayerPrefKey::IsReceivedDailyReward,
                            PlayerPrefKey::IsFirstTimeCompletedDC})
        Preferences::SetInt(key, 0);
    core.Profile().ResetSaveBonusWords(GameMode::DailyChallenge);
}

void CoreDaily::GetPositionButterFly(int& wordIndex, int& charIndex) const
{
    wordIndex = core.levelData.IndexWordBF;
    charIndex = core.levelData.IndexCharBF;
}

void CoreDaily::SetPositionButterFly(int wordIndex, int charIndex)
{
    LevelStatistic& statistics = core.levelData;
    // The old tile is cleared first, while its indexes are still known.
    core.Board().SetBoxButterFly(statistics.IndexWordBF, statistics.IndexCharBF, false);
    statistics.IndexWordBF = wordIndex;
    statistics.IndexCharBF = charIndex;
}

int CoreDaily::GetNumberStarInDailyChallengeLevel() const
{
    return core.levelData.NumberButterFlyInLevel;
}

void CoreDaily::SetNumberStarInDailyChallengeLevel(int stars)
{
    core.levelData.NumberButterFlyInLevel = stars;
}

void CoreDaily::AddDCStar(int amount)
{
    const int stars = core.Profile().NumberStarCollection() += amount;
    const int picture = core.Profile().CurrentPictureCollection();
    // The first test also guards the lookup: once the month's last picture is unlocked there is no
    // further price, and stars just add up. UnlockNextImage raises the event itself, so either
    // branch raises it once.
    if (picture < PicturesPerMonth && stars >= GameSettings::NumberStarRequirePicture.at(picture))
        UnlockNextImage();
    else
        GameE().OnDailyChallengeDataChanged();
}

void CoreDaily::UnlockNextImage()
{
    UserProfile& profile = core.Profile();
    // Pictures are numbered through the months. With 5 a month, picture 2 of month index 3 would
    // be 2 + 5 * 3 = 17.
    const int index = profile.CurrentPictureCollection() + PicturesPerMonth * Port<GalleryPort>().GetDCSetMonthIndex();
    // A negative index or a picture already owned is not added, yet the month still moves on to
    // its next picture.
    if (index >= 0 && !std::ranges::count(profile.IndexImgCollection(), index))
        profile.IndexImgCollection().push_back(index);
    ++profile.CurrentPictureCollection();
    // Stars above the price are not carried over: 12 stars for a price of 10 leave 0.
    profile.NumberStarCollection() = 0;
    GameE().OnDailyChallengeDataChanged();
}

void CoreDaily::ResetDataCheatDC()
{
    UserProfile& profile = core.Profile();
    profile.NumberStarCollection() = 0;
    profile.CurrentPictureCollection() = 0;
    profile.IndexImgCollection().clear();
    GameE().OnDailyChallengeDataChanged();
}

// Restarts the month's picture count but keeps the stars and the pictures already collected.
void CoreDaily::SetDCYearCheat(int year)
{
    Preferences::SetInt(PlayerPrefKey::CheatYearDailyChallenge, year);
    core.Profile().CurrentPictureCollection() = 0;
    GameE().OnDailyChallengeDataChanged();
}

} // namespace quorvel
