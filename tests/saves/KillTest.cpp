#include "engine/storage/Saves.h"
#include "game/GameSettings.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/TutorialPort.h"
#include "saves/SaveGame.h"
#include "support/driver/Autoplay.h"
#include "support/driver/Sight.h"
#include "ui/framework/UIWrapper.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>

namespace quorvel {
namespace {

namespace Tracking = GameSettingsTracking;

/// How many kills, and where: the script beside this file may ask for others.
int Setting(const char* name, int fallback)
{
    const char* wanted = std::getenv(name);
    return wanted ? std::atoi(wanted) : fallback;
}

/// What the player owns, as the game's own reports of every grant and spend add up.
struct Holdings {
    std::map<std::string, int, std::less<>> items{
        {Tracking::Coin, 0}, {Tracking::Hint, 3}, {Tracking::Firecracker, 0}, {Tracking::Bullseye, 0}};
    /// The classic levels whose level-complete popup paid, in that order.
    std::vector<int> paidLevels;

    int LastPaid() const { return paidLevels.empty() ? 0 : paidLevels.back(); }

    /// Nothing at all, to count what happens from a moment on.
    static Holdings None()
    {
        Holdings none;
        for (auto& [name, count] : none.items)
            count = 0;
        return none;
    }

    Holdings operator+(const Holdings& later) const
    {
        Holdings sum = *this;
        for (const auto& [name, count] : later.items)
            sum.items[name] += count;
        sum.paidLevels.insert(sum.paidLevels.end(), later.paidLevels.begin(), later.paidLevels.end());
        return sum;
    }
};

/// What the profile holds of the same.
std::map<std::string, int, std::less<>> Owned()
{
    UserProfile& profile = *UserProfile::Instance();
    return {{Tracking::Coin, profile.Coin()},
            {Tracking::Hint, profile.NumberHintFree()},
            {Tracking::Firecracker, profile.NumberFirecrackFree()},
            {Tracking::Bullseye, profile.NumberBulleyesFree()}};
}

std::string Describe(const std::map<std::string, int, std::less<>>& items)
{
    std::string text;
    for (const auto& [name, count] : items)
        text += fmt::format("{} {}, ", name, count);
    return text;
}

/// Where the game would be killed: after some frames, or when the disk dies halfway through some save.
struct KillPlan {
    int framesLeft = 0;
    /// The disk dies this many calls after the frames have passed, and the game with it at that frame's end.
    std::optional<int> diskCalls;
    /// Then the app is sent to the background, and dies in the save that this makes.
    bool isPausing = false;
};

class KillTest : public SaveGame {
protected:
    KillTest()
    {
        // A commit spans many frames, as on a phone's disk, so that many kills come while one is being written; the
        // frames come in real time meanwhile, as a window's do, rather than as fast as the processor allows.
        disk.SetSyncDelay(std::chrono::milliseconds(10));
        device.SetWriting(Device::Writing::BehindInRealTime);
        device.WatchFrames([this] { return Watch(); });
        // As a new player, whatever the first frame did.
        device.Kill();
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            remove_all(entry.path());
        outcomes = {Holdings{}};
        Relaunch();
        ExpectSavedState();
    }

    /// After every frame: keeps the books, and says whether the plan's moment has come.
    bool Watch()
    {
        if (!listening) {
            listening = true;
            GameE().VirtualCurrencyEarn.Add(
                owner, [this](auto, const std::string& name, int value, auto, auto) { Count(name, value); });
            GameE().VirtualCurrencySpend.Add(
                owner, [this](const std::string& name, int value, auto, auto) { Count(name, -value); });
            GameE().GameOver.Add(owner,
                                 [this](const LevelStatistic& level) { live.paidLevels.push_back(level.Level); });
            // The checkpoint's steps capture the state that its writer commits later.
            Saves::AddStep(owner, [this] { captures.push_back({Saves::Current(), live}); });
        }
        if (isComingBack)
            return false;
        if (Owned() != live.items && fault.empty())
            fault = fmt::format("the profile holds {}where the grants and spends add up to {}", Describe(Owned()),
                                Describe(live.items));
        if (plan && plan->framesLeft > 0 && --plan->framesLeft == 0 && plan->diskCalls)
            disk.Fail(FaultyDisk::Trouble::Dead, *plan->diskCalls);
        // A dead disk stops the machine: what the game shows after that, nobody sees.
        if (plan && plan->framesLeft == 0 && plan->diskCalls && disk.HasFailed())
            return Killing();
        if (UIWrapper::IsUIOpening(UIType::ClassicLevelClearPopupHelperNew) && Sight().Find("Next"))
            nextShown = std::max(nextShown, Core().PlayingLevel());
        // Once a checkpoint is written, no earlier one can come back.
        while (captures.size() > 1 && Saves::IsWritten(captures[1].checkpoint))
            captures.erase(captures.begin());
        if (!plan || plan->framesLeft > 0)
            return false;
        if (plan->isPausing)
            device.SetBackground(true);
        // A disk that is not used in time dies with the game.
        else if (plan->diskCalls && !disk.HasFailed() && ++framesWithDyingDisk < 600)
            return false;
        return Killing();
    }

    /// The game may come back with the last checkpoint known to be written, or any later one: those were being
    /// written, or the disk died in them.
    bool Killing()
    {
        outcomes.clear();
        killsWhileWriting += captures.size() > 1 ? 1 : 0;
        for (const Capture& capture : std::exchange(captures, {}))
            outcomes.push_back(capture.holdings);
        return true;
    }

    void Count(const std::string& name, int value)
    {
        if (const auto item = live.items.find(name); item != live.items.end())
            item->second += value;
    }

    /// Plays on, finding bonus words as it goes, until the plan kills the game.
    void PlayUntilKilled()
    {
        try {
            for (;;) {
                if (const auto next = Sight().Find("Next"))
                    player.TapAt(next->Point);
                FindBonusWords(1 + static_cast<int>(random() % 2));
                PlayLevels(player, 1);
            }
        } catch (const Killed&) {
        }
    }

    void FindBonusWords(int count)
    {
        for (int glance = 0; glance < 30 && count > 0; ++glance) {
            device.Wait(0.1f);
            const GameCore& core = Core();
            const bool isPlayable = core.Inited() && core.State() == GameState::Playing && GameCore::IsInAP &&
                                    !GameCore::IsInGO && !core.isMenuAnimationRunning &&
                                    GameSettings::InputLocked == InputType::None &&
                                    Port<TutorialPort>().CurrentTutorialStep() == TutorialStep::NONE;
            if (!isPlayable)
                continue;
            for (const std::string& word : core.CurrentLevel().BonusWords) {
                const auto path = std::ranges::count(core.FoundBonusWords(), word) == 0 && GameCore::IsBonusWord(word)
                                      ? Sight().WheelPath(word)
                                      : std::nullopt;
                if (path) {
                    player.Stroke(*path);
                    ++bonusFound;
                    --count;
                    break;
                }
            }
        }
    }

    /// Until the profile is loaded. What the game does meanwhile, such as a first player's coins, is counted apart.
    void Relaunch()
    {
        isComingBack = true;
        live = Holdings::None();
        listening = false;
        device.Launch();
        player.WaitUntil([] { return UserProfile::Instance() && Profile().Inited(); }, "no profile was loaded");
        isComingBack = false;
    }

    /// What the game must have come back with.
    void ExpectSavedState()
    {
        ASSERT_EQ(fault, "");
        // The levels paid are known by the highest finished, which the popup that pays them raises.
        const auto owned = Owned();
        const int finished = Profile().HighestFinishedLevel();
        const auto match = std::ranges::find_if(outcomes, [&](const Holdings& saved) {
            const Holdings now = saved + live;
            return now.items == owned && now.LastPaid() == finished;
        });
        ASSERT_NE(match, outcomes.end()) << "It came back with " << Describe(owned) << "level " << finished
                                         << " finished, having saved " << Describe(outcomes.back().items) << "level "
                                         << outcomes.back().LastPaid() << " paid, and granted " << Describe(live.items)
                                         << "since";
        live = *match + live;
        // What the relaunch's checkpoints captured was counted from nothing, on top of what had been saved.
        for (Capture& capture : captures)
            capture.holdings = *match + capture.holdings;
        captures.insert(captures.begin(), Capture{0, *match});

        EXPECT_TRUE(std::ranges::adjacent_find(live.paidLevels, std::greater_equal<>()) == live.paidLevels.end())
            << "A level was paid twice";
        EXPECT_GE(live.LastPaid(), nextShown) << "A level whose Next had shown is lost";
    }

    std::mt19937 random{static_cast<std::mt19937::result_type>(Setting("QUORVEL_KILL_SEED", 20270105))};
    Lifetime owner;
    bool listening = false;
    bool isComingBack = true;
    std::string fault;

    struct Capture {
        Saves::Ticket checkpoint;
        Holdings holdings;
    };
    Holdings live;
    /// The last checkpoint known to be written, and those after it.
    std::vector<Capture> captures;
    std::vector<Holdings> outcomes;
    int nextShown = 0;
    int bonusFound = 0;
    int killsWhileWriting = 0;

    std::optional<KillPlan> plan;
    int framesWithDyingDisk = 0;
};

TEST_F(KillTest, AKillAtAnyMomentKeepsEveryPaidLevelAndPaysEachRewardOnce)
{
    const int kills = Setting("QUORVEL_KILLS", 200);
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(fmt::format("kill {}", kill));
        plan = KillPlan{.framesLeft = std::uniform_int_distribution(1, 1800)(random)};
        if (random() % 4 == 0)
            plan->diskCalls = std::uniform_int_distribution(0, 12)(random);
        plan->isPausing = plan->diskCalls && random() % 2 == 0;
        framesWithDyingDisk = 0;
        PlayUntilKilled();

        plan.reset();
        disk.Heal();
        Relaunch();
        ExpectSavedState();
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
    EXPECT_GT(nextShown, kills / 10) << "Too few levels were won to show much";
    EXPECT_GT(bonusFound, kills / 10) << "Too few bonus words were found to show much";
    EXPECT_GT(killsWhileWriting, kills / 10) << "Too few kills came while a checkpoint was being written";
}

} // namespace
} // namespace quorvel
