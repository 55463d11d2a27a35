#pragma once

#include "engine/data/OrderedMap.h"
#include "game/hubs/GameTypes.h"
#include "game/levels/LevelReader.h"
#include "game/profile/UserProfileData.h"
#include "utils/singletons/Singleton.h"

#include <string>
#include <vector>

namespace quorvel {

struct ShopItemData;

/// Owns the player's lasting progress, and keeps it in the preferences at every pause, quit and checkpoint.
///
/// A value whose change nobody needs to hear of is handed out by reference: `profile.NumberHintFree() += 2`.
class UserProfile : public SingletonSingle<UserProfile> {
public:
    using WordTable = OrderedMap<std::string, bool>;
    using LetterTable = OrderedMap<std::string, std::vector<int>>;

    static constexpr auto PROFILE_DATA = "USR_PROFILE_DATA";
    static constexpr auto USER_ACTIVITY_DATA = "USR_ACTIVITY_DATA";

    // The keys of the running level
    static constexpr auto CLASSIC_SAVE_LEVEL = "CLASSIC_SAVE_LEVEL";
    static constexpr auto CLASSIC_SAVE_REVEAL_WORDS = "CLASSIC_SAVE_REVEAL_WORDS";
    static constexpr auto CLASSIC_SAVE_REVEAL_CHARACTERS = "CLASSIC_SAVE_REVEAL_CHARACTERS";
    static constexpr auto IS_RESUME_DAILY_CHALLENGE = "IS_RESUME_DAILY_CHALLENGE";
    static constexpr auto CURRENT_DATE_DAILY_CHALLENGE = "CURRENT_DATE_DAILY_CHALLENGE";
    static constexpr auto CURRENT_MONTH_DAILY_CHALLENGE = "CURRENT_MONTH_DAILY_CHALLENGE";
    static constexpr auto DAILY_CHALLENGE_SAVE_REVEAL_WORDS = "DAILY_CHALLENGE_SAVE_REVEAL_WORDS";
    static constexpr auto DAILY_CHALLENGE_SAVE_REVEAL_CHARACTERS = "DAILY_CHALLENGE_SAVE_REVEAL_CHARACTERS";

    explicit UserProfile(Ref<LevelReader> levels) : levels(std::move(levels)) {}

    bool Inited() const { return inited; }
    void SaveUserProfileToDisk();

    /// Set by analytics once it knows that this install had never played.
    bool IsNeverPlayed = false;

    // Levels

    int CurrentLevel() const { return ProfileData.CurrentLevel; }
    /// Raises the highest level with it.
    void SetCurrentLevel(int level);
    int HighestLevel() const { return ProfileData.HighestLevel; }
    void SetHighestLevel(int level);
    /// At least the level before the highest.
    int HighestFinishedLevel();
    /// Never lowers it.
    void SetHighestFinishedLevel(int level);
    void ForceSetHighestFinishedLevel(int level) { ProfileData.HighestFinishedLevel = level; }
    /// The current level is the chapter's last, or later.
    bool IsFinished(int chapter) const;

    bool& IsQuitGameWachAds() { return ProfileData.IsQuitGameWatchAds; }
    bool& IsQuitInGameOver() { return ProfileData.IsQuitInGameOver; }
    int& NumberGame() { return ProfileData.NumberGame; }
    int& Tier() { return ProfileData.Tier; }

    // Brilliance

    int BrilliancePoint() const { return ProfileData.BrilliancePoint; }
    void SetBrilliancePoint(int points);
    int& BrilliancePointMonthly() { return ProfileData.BrilliancePointMonthly; }
    int GetBrilliancePoint(bool isAllTime) const;

    // The daily challenge

    std::vector<int>& DailyChallengeCompleted() { return ProfileData.DailyChallengeCompleted; }
    int& NumberDailyChallengeCompleted() { return ProfileData.NumberDailyChallengeCompleted; }
    std::vector<int>& IndexImgCollection() { return ProfileData.IndexImgCollection; }
    int& NumberStarCollection() { return ProfileData.NumberStarCollection; }
    int& CurrentPictureCollection() { return ProfileData.CurrentPictureCollection; }
    int& DCStartYear() { return ProfileData.DCStartYear; }
    /// Today's login reward can be claimed.
    bool HasDaillyReward() const;

    // Bonus words

    std::vector<std::string>& BonusWordFounded() { return ProfileData.BonusWordFounded; }
    std::vector<std::string>& BonusWordFoundedDailyChallenge() { return ProfileData.BonusWordFoundedDailyChallenge; }
    void ResetSaveBonusWords(GameMode mode);
    const std::vector<std::string>& FoundBonusWordsLog() const { return activity.FoundBonusWordsLog; }
    void LogFoundBonusWord(int level, std::string word);

    // The running level. A table with no entries is not stored: its key keeps the old text.

    static std::vector<std::string> GetRevealedWords(bool isDailyChallenge);
    static void SaveRevealedWords(const WordTable& revealedWords, bool isDailyChallenge);
    /// Entries that do not parse are left out.
    static LetterTable LoadDict_StrIntArray_FromPlayPrefs(std::string_view key);
    static void SaveDict_StrIntArray_ToPlayPrefs(std::string_view key, const LetterTable& dict);
    static void ResetRevealedWordsAndCharacters(bool isDailyChallenge);

    // Coins

    int Coin() const { return ProfileData.Coin; }
    /// Sets the counter at once, and tells nobody.
    void SetCoin(int balance);
    void ResetCoinToZero() { ProfileData.Coin = 0; }
    /// Earns, or spends a negative amount, tells analytics and runs the counter. The caller checks the balance. Like
    /// every grant, it asks for the checkpoint that saves it; the counter shows what was earned once that is written.
    void AddCoin(int amount, const std::string& from, const std::string& to, int level, int chapter,
                 bool isTrackingAdNetwork);
    /// Earns without moving the counter, which ShowCoinAnimGameOver does when the coins are seen to arrive.
    void AddPreCoinGameOver(int amount, const std::string& from, const std::string& to, int level, int chapter);
    /// Runs the counter to the balance, once the checkpoint that holds it is written; the amount only decides how fast.
    void ShowCoinAnimGameOver(int amount);
    /// Runs the counter to the amount itself.
    static void ShowCoinAnimQuestVarA(int amount);
    static void TrackingEarnCoinAdNetwork(int value);

    // Boosters

    int& NumberHintFree() { return ProfileData.NumberHintFree; }
    int& NumberFirecrackFree() { return ProfileData.NumberFirecrackFree; }
    int& NumberBulleyesFree() { return ProfileData.NumberBulleyesFree; }
    int NumberBeesFree() const { return ProfileData.NumberBeesFree; }
    void SetNumberBeesFree(int bees);
    std::int64_t BeesFreeEndTime() const { return ProfileData.BeesFreeEndTime; }
    void SetBeesFreeEndTime(std::int64_t timestamp);
    /// In seconds; negative once the period has ended.
    std::int64_t BeesFreeTimeLeft() const;
    /// Raises no event.
    void AddBeeTime(int seconds);

private:
    /// What is shown as paid waits for its save.
    void RunCounterOnceSaved(int value, int change);

    void OnRegistered() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override { Save(); }

    void loadUserProfileFromDisk();
    void Save();

    void CheckDaysSinceLastSession();
    void OnPurchasesSuccess(const std::string& sku);
    void TrackingIAPSuccess(const std::string& from, const ShopItemData& product) const;

    Ref<LevelReader> levels;
    UserProfileData ProfileData;
    UserActivityData activity;
    bool inited = false;
};

} // namespace quorvel
