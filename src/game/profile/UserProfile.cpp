/*
 * Loads the player's profile and activity log from the preferences when the object registers, and
 * writes both back at pause, quit, destruction and save steps. Setters change the copy in memory
 * and leave the writing to those saves. The inited flag ties the two halves together: until
 * loading is done, saving does nothing, so a blank profile cannot overwrite the stored one.
 */
#include "game/profile/UserProfile.h"

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Saves.h"
#include "game/PlayerPrefKey.h"
#include "game/hubs/ServiceEvents.h"
#include "game/ports/CloudSavePort.h"
#include "game/ports/DailyRewardPort.h"
#include "game/ports/TeamPort.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

constexpr auto FirstCoinsGiven = "GIVE_COIN_FIRST_TIME";
constexpr int FirstCoins = 200;

/// Endings of the keys that hold a copy of the profile last saved, and a record that failed to parse.
constexpr auto LastGood = "_LAST_GOOD";
constexpr auto Damaged = "_DAMAGED";

std::vector<std::string> CloudKeys()
{
    return {"GameClassic", "DailyChallenge", "ShopData", "TutorialData", "AnalyticsData"};
}

// Tries the key itself, then its last good copy, then a default Record. Only the profile gets such
// a copy, from SaveUserProfileToDisk, so a damaged activity log starts again empty.
template <class Record>
Record Load(const std::string& key)
{
    if (const std::string text = Preferences::GetString(key); !text.empty()) {
        const auto stored = FromJson<Record>(text);
        if (stored)
            return *stored;
        Log::Error(fmt::format("{} is damaged and was set aside: {}", key, stored.Message()));
        // Kept under its own key because the next save overwrites the damaged text under the main
        // one.
        Preferences::SetString(key + Damaged, text);
    }
    return FromJson<Record>(Preferences::GetString(key + LastGood)).ValueOr({});
}

} // namespace

void UserProfile::OnRegistered()
{
    loadUserProfileFromDisk();
    ServiceE().OnRemoteConfigFetched.Add(*this, &UserProfile::CheckDaysSinceLastSession);
    activity = Load<UserActivityData>(USER_ACTIVITY_DATA);
    // With amount 0 this books and reports nothing; it only runs the coin counter to the loaded
    // balance.
    AddCoin(0, "", "", -1, -1, false);
    // Has to come before the first coins are granted, as SaveUserProfileToDisk returns at once
    // while this is false.
    inited = true;

    if (Preferences::GetInt(FirstCoinsGiven) == 0) {
        Preferences::SetInt(FirstCoinsGiven, 1);
        AddCoin(FirstCoins, GameSettingsTracking::CoinFirstTime, "", -1, -1, true);
        SaveUserProfileToDisk();
    }
    ServiceE().OnPurchaseSucceeded.Add(*this, &UserProfile::OnPurchasesSuccess);
    Saves::AddStep(*this, [this] { Save(); });
}

void UserProfile::OnAppPause(bool paused)
{
    if (!paused)
        return;
    // Written first, so that the preferences are up to date when the upload is asked for.
    Save();
    Port<CloudSavePort>().UploadDataToCloudApplicationPause(CloudKeys());
}

void UserProfile::OnAppQuit()
{
    Port<CloudSavePort>().UploadDataToCloudApplicationQuitForEditor(CloudKeys());
    Save();
}

void UserProfile::loadUserProfileFromDisk()
{
    ProfileData = Load<UserProfileData>(PROFILE_DATA);
    ProfileData.Sanitize();
}

void UserProfile::SaveUserProfileToDisk()
{
    if (!inited)
        return;
    const std::string text = ToJson(ProfileData);
    Preferences::SetString(PROFILE_DATA, text);
    Preferences::SetString(std::string(PROFILE_DATA) + LastGood, text);
    Preferences::SetInt(PlayerPrefKey::LevelUserHighestKey, HighestLevel());
}

void UserProfile::Save()
{
    SaveUserProfileToDisk();
    if (inited)
        Preferences::SetString(USER_ACTIVITY_DATA, ToJson(activity));
}

void UserProfile::SetCurrentLevel(int level)
{
    ProfileData.CurrentLevel = level;
    ProfileData.HighestLevel = std::max(ProfileData.HighestLevel, level);
}

void UserProfile::SetHighestLevel(int level)
{
    // Unlike SetCurrentLevel, this can also lower the value.
    ProfileData.HighestLevel = level;
    ServiceE().PostScoreGlobal(level);
}

int UserProfile::HighestFinishedLevel()
{
    // Reading can raise the stored value: with highest level 12 and 9 stored it becomes 11, while
    // a stored 15 stays.
    SetHighestFinishedLevel(HighestLevel() - 1);
    return ProfileData.HighestFinishedLevel;
}

void UserProfile::SetHighestFinishedLevel(int level)
{
    ProfileData.HighestFinishedLevel = std::max(ProfileData.HighestFinishedLevel, level);
}

bool UserProfile::IsFinished(int chapter) const
{
    return levels->GetStartEndLevelOfChapter(chapter).second <= CurrentLevel();
}

void UserProfile::SetBrilliancePoint(int points)
{
    ProfileData.BrilliancePoint = points;
    Saves::RequestCheckpoint();
    Port<TeamPort>().UpdateMyBrilliance();
}

int UserProfile::GetBrilliancePoint(bool isAllTime) const
{
    return isAllTime ? ProfileData.BrilliancePoint : ProfileData.BrilliancePointMonthly;
}

bool UserProfile::HasDaillyReward() const
{
    return Port<DailyRewardPort>().CanClaimRewardToday();
}

void UserProfile::ResetSaveBonusWords(GameMode mode)
{
    (mode == GameMode::DailyChallenge ? BonusWordFoundedDailyChallenge() : BonusWordFounded()).clear();
}

void UserProfile::LogFoundBonusWord(int level, std::string word)
{
    activity.FoundBonusWordsLog.push_back(std::move(word));
}

} // namespace quorvel
