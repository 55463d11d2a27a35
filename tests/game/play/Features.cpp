/*
 * Stands in for everything around the game core, so that tests can see what the core tells other
 * features and decide what those features answer. Install builds one fake per port, binds it, and
 * then listens to the hub events. Calls and events end up as text lines in the shared list told,
 * in the order they happen, which is why tests can compare the order across features. Answers to
 * the core come from plain fields of Features, read at the moment of the call, so a test can
 * change them in the middle of a level.
 */
#include "Features.h"

#include "game/hubs/GameEvents.h"
#include "game/ports/AdsPort.h"
#include "game/ports/BattlePassPort.h"
#include "game/ports/CloudSavePort.h"
#include "game/ports/CoinCounterPort.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/ports/LeaderboardPort.h"
#include "game/ports/PiggyBankPort.h"
#include "game/ports/TeamTournamentPort.h"
#include "game/ports/TournamentPort.h"
#include "game/ports/WeeklyEventPort.h"
#include "game/ports/WordRacePort.h"
#include "game/profile/UserProfile.h"

#include <fmt/ranges.h>

namespace quorvel {
namespace {

// Turns a call into the text that tests compare, with the arguments separated by commas:
// "Leaderboard.Post" with false and true becomes "Leaderboard.Post(false, true)", and a call
// without arguments ends in "()". Changing this format breaks the expected lists in the tests.
void Tell(Features& features, std::string_view call, const auto&... arguments)
{
    const std::vector<std::string> texts{fmt::to_string(arguments)...};
    features.told.push_back(fmt::format("{}({})", call, fmt::join(texts, ", ")));
}

// Common base of the fakes. Port names the interface for Add, which binds the fake under that
// type, and Lifetime lets a fake serve as the listener of an event. The reference ties it to the
// Features that owns it, which must outlive it.
template <class P>
struct Fake : Lifetime, P {
    using Port = P;
    explicit Fake(Features& features) : features(features) {}
    void Say(std::string_view call, const auto&... arguments) { Tell(features, call, arguments...); }
    Features& features;
};

struct Quests : Fake<QuestPort> {
    using Fake::Fake;
    MissionType CurrentMissionType() const override { return features.missions; }
    bool IsMissionRunning() const override { return features.missions != MissionType::None; }
    void FoundWords(const std::string& word, WordType type) override
    {
        // Every type other than Answers is told as a bonus word.
        Say(type == WordType::Answers ? "Quests.Answer" : "Quests.BonusWord", word);
    }
    void WordContainsAllLeters() override { Say("Quests.AllLetters"); }
    void FoundDailyPuzzleWord() override { Say("Quests.DailyWord"); }
    void FoundButterflyDailyPuzzle() override { Say("Quests.Butterfly"); }
    void UserBooster(int level) override { Say("Quests.Booster", level); }
    void CompletedLevelNoMistake() override { Say("Quests.NoMistake"); }
    void CompletedLevels(int level) override { Say("Quests.Completed", level); }
    void CheckMissionStatusGameOverVarA() override { Say("Quests.CheckStatus"); }
};

struct Leaderboards : Fake<LeaderboardPort> {
    using Fake::Fake;
    void CheckResetLeaderboardMonthly(bool isWorldWide) override { Say("Leaderboard.CheckReset", isWorldWide); }
    void PostScoreToLeaderboard(bool isAllTime, bool isWorldWide) override
    {
        Say("Leaderboard.Post", isAllTime, isWorldWide);
    }
};

struct PiggyBank : Fake<PiggyBankPort> {
    using Fake::Fake;
    void AddCoinSaving(int words) override { Say("PiggyBank.Add", words); }
};

struct Tournament : Fake<TournamentPort> {
    using Fake::Fake;
    // Both tournaments accept scores at any time, so when a test sees no token, as in a replay, it
    // was the core that held it back.
    bool IsActive() const override { return true; }
    bool IsValidToAddScore() const override { return true; }
    // Position and timing are left out of the line, so that expected lists do not depend on the
    // layout or on animations.
    void CollectToken(Vec2, float, int, float) override { Say("Tournament.Token"); }
    void AddTournamentScore(int score, bool isRunAnim) override { Say("Tournament.Add", score, isRunAnim); }
};

struct TeamTournament : Fake<TeamTournamentPort> {
    using Fake::Fake;
    bool IsActive() const override { return true; }
    bool IsValidToAddScore() const override { return true; }
    void CollectToken(Vec2, float, int, float) override { Say("TeamTournament.Token"); }
    void AddScore(int score, bool isRunAnim) override { Say("TeamTournament.Add", score, isRunAnim); }
};

struct WordRace : Fake<WordRacePort> {
    using Fake::Fake;
    void AddScore(int score, bool isRunAnim) override { Say("WordRace.Add", score, isRunAnim); }
};

struct BattlePass : Fake<BattlePassPort> {
    using Fake::Fake;
    bool IsAvailableForEarnKey() const override { return true; }
    void CheckAddKeysWhenCompleteLevel(int answers) override { Say("BattlePass.Keys", answers); }
    void SetTotalGameOversInDayGreaterThan2(bool) override { Say("BattlePass.SecondLevelToday"); }
};

// The list of moles steers the whole event: empty means no mole game, otherwise its size is the
// number of moles per level. The core gets a copy from MoleDataIns and hands changes back through
// SetupMoleData, where at() throws on an index outside the list.
struct WeeklyEvent : Fake<WeeklyEventPort> {
    using Fake::Fake;
    bool IsAvailableForMoleGameplay() const override { return !features.moles.empty(); }
    MoleRules PlayingEventType() const override
    {
        return {.NumberMolePerLevel = static_cast<int>(features.moles.size()), .NumSwipeToSpawnNewMole = 3};
    }
    std::vector<MoleData> MoleDataIns() const override { return features.moles; }
    void SetupMoleData(int index, const MoleData& data) override { features.moles.at(index) = data; }
    void CollectToken(MoleType type) override { Say("WeeklyEvent.Token", type == MoleType::Gold ? "gold" : "normal"); }
    void TrackEventV2ItemAndReset() override { Say("WeeklyEvent.TrackAndReset"); }
};

struct CloudSave : Fake<CloudSavePort> {
    using Fake::Fake;
    void SetIsDCDataChanged(bool) override { Say("Cloud.DailyChanged"); }
    void UploadDataToCloudApplicationPause(const std::vector<std::string>&) override { Say("Cloud.Upload"); }
    void UploadDataToCloudApplicationQuitForEditor(const std::vector<std::string>&) override { Say("Cloud.Upload"); }
};

struct Ads : Fake<AdsPort> {
    using Fake::Fake;
    bool IsCanShowInterstitialGO() const override { return features.allowsInterstitial; }
    bool IsShowingAdsBreak() const override { return features.isShowingAdsBreak; }
};

struct Shop : Fake<CoinCounterPort> {
    using Fake::Fake;
    void OpenShop(const std::string& trigger, int, bool) override { Say("Shop.Open", trigger); }
};

struct Tutorial : Fake<TutorialPort> {
    using Fake::Fake;
    TutorialStep CurrentTutorialStep() const override { return features.tutorialStep; }
    void SetupTutorialStep1_ACT() override { features.tutorialStep = TutorialStep::STEP1_ACT; }
    void ResetTutorialStep1() override { features.tutorialStep = TutorialStep::NONE; }
};

// Counter text, click block and firecracker mode are kept as fields and not told, so they do not
// show up in the expected lists. Only the two steps of the daily ending become lines.
struct Screen : Fake<GameplayScreenPort> {
    using Fake::Fake;
    void SetBonusWordCounter(const std::string& text) override { features.bonusCounter = text; }
    void SetupDisableClickGO(bool isDisable) override { features.areClicksBlocked = isDisable; }
    // The firecracker flips the mode, on with the first click and off with the next. For other
    // boosters the comparison is false and the mode stays as it is.
    void OnUseBoosterClick(ItemType booster) override { features.isFirecrackerMode ^= booster == ItemType::FIRECRACK; }
    void SetupDailyChallengeWin() override { Say("Screen.DailyWin"); }
    void BackToHomeActionPhase() override { Say("Screen.BackToHome"); }
};

struct Views : Fake<ViewsPort> {
    using Fake::Fake;
    void ShowTopNotify(NotifContent content) override
    {
        Say(content == NotifContent::No3Letters ? "Notice.No3Letters" : "Notice.BonusWord");
    }
    /// Like the real popup, it pays as it opens.
    void OpenLevelClear(const LevelClearData& data) override
    {
        // The data is kept so that tests can look at chapter, gift box and finish flags. Raising
        // NumberGame here is what lets them count how often a classic win was paid.
        features.levelClear = data;
        ++UserProfile::Instance()->NumberGame();
        Say("Views.LevelClear");
    }
    void OpenPopupMesEndGame() override { Say("Views.EndGame"); }
    void QueueRatingPopup() override { Say("Views.Rating"); }
};

} // namespace

// Creates the fakes in the order of the template list and binds each one before its pointer moves
// into the vector. The move hands over ownership but leaves the object where it is, so the bound
// reference stays valid as long as fakes holds it.
template <class... Fakes>
void Features::Add()
{
    const auto add = [this]<class F>(std::unique_ptr<F> fake) {
        Bind<typename F::Port>(*fake);
        fakes.push_back(std::move(fake));
    };
    (add(std::make_unique<Fakes>(*this)), ...);
}

void Features::Install()
{
    // The old set goes first, so that a repeated Install ends up with one fake per port.
    fakes.clear();
    Add<Quests, Leaderboards, PiggyBank, Tournament, TeamTournament, WordRace, BattlePass, WeeklyEvent, CloudSave, Ads,
        Shop, Tutorial, Screen, Views>();

    // The first fake stands as the listener for all hub events. It has to be taken after Add,
    // since front() on an empty vector is undefined.
    const Lifetime& listener = *fakes.front();
    const auto hear = [&](auto& event, const char* name) {
        event.Add(listener, [this, name](const auto&... arguments) { Tell(*this, name, arguments...); });
    };
    hear(GameE().GameStart, "Hub.GameStart");
    hear(GameE().DCGameStart, "Hub.DCGameStart");
    hear(GameE().OnCorrectWord, "Hub.OnCorrectWord");
    hear(GameE().OnFailWord, "Hub.OnFailWord");
    hear(GameE().OnGameWin, "Hub.OnGameWin");
    hear(GameE().OnNewDate, "Hub.OnNewDate");
    hear(GameE().OnPauseGame, "Hub.OnPauseGame");
    hear(GameE().ShowAdsBreak, "Hub.ShowAdsBreak");
    hear(GameE().VirtualCurrencySpend, "Hub.Spend");
    // The event's first argument is ignored, and the line holds only whether the puzzle was
    // completed.
    GameE().DCGameOver.Add(listener, [this](const auto&, bool completed) { Tell(*this, "Hub.DCGameOver", completed); });
    // The request is neither told nor answered. The callback waits in afterAd until a test runs
    // it, which plays the part of the ad being closed, and a newer request replaces an older one.
    GameE().ShowInterstitialAds.Add(listener, [this](Action after) { afterAd = std::move(after); });
}

// Counts by the start of the line, so "Quests." covers every quest call, "Quests.Answer(HOW)" a
// single word, and "Tournament" does not match lines of TeamTournament.
int Features::Count(std::string_view start) const
{
    return static_cast<int>(
        std::ranges::count_if(told, [&](const std::string& line) { return line.starts_with(start); }));
}

} // namespace quorvel
