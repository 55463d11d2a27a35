/*
 * Pays rewards into the profile, at once or when an animation ends. Flying coins are promised
 * through Owe, which files the payment in one ledger shared by the whole scene. The action it
 * returns settles that entry when the coins land; a deadline, a pause or a quit settles it
 * otherwise. From the first open debt until the last is paid, the ledger holds checkpoints back.
 */
#include "ui/rewards/Granting.h"

#include "engine/motion/Tween.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Saves.h"
#include "game/profile/UserProfile.h"
#include "ui/coins/CoinEffect.h"
#include "utils/tracking/GameSettingsTracking.h"

#include <map>

namespace quorvel {

namespace {

/// Seconds; longer than any flight or claim takes.
constexpr float LongestWait = 5;

class Debts : public Singleton<Debts> {
public:
    static Debts& Get() { return Instance() ? *Instance() : Scene::Root().AddChild<Debts>("Debts"); }

    int Add(Action settle)
    {
        // Ids only rise, so the map's order is the order of the promises, which SettleAll follows.
        owed[++lastId] = std::move(settle);
        if (!hold) {
            // Only the first open debt starts the wait: one added 4 s later is settled after 1 s
            // more.
            hold.emplace();
            // An animation that is cut short never pays, and saving may not wait for it for long.
            deadline = Tweens::After(*this, LongestWait, [this] { SettleAll(); });
        }
        return lastId;
    }

    void Settle(int id)
    {
        // Taking the entry out before running it makes a second call with the same id find
        // nothing, so no debt is paid twice.
        if (const auto debt = owed.extract(id)) {
            Saves::RequestCheckpoint();
            Run(debt.mapped());
            if (owed.empty()) {
                hold.reset();
                deadline.Kill();
            }
        }
    }

    void SettleAll()
    {
        // The first entry is looked up anew each round, since settling may add or remove debts.
        while (!owed.empty())
            Settle(owed.begin()->first);
    }

private:
    void OnAppPause(bool) override { SettleAll(); }
    void OnAppQuit() override { SettleAll(); }

    std::map<int, Action> owed;
    int lastId = 0;
    /// What was granted before the last debt is paid, such as boosters beside the flying coins, waits for it.
    std::optional<Saves::CheckpointHold> hold;
    Tween deadline;
};

} // namespace

const char* AddBooster(const Reward& reward)
{
    UserProfile& profile = *UserProfile::Instance();
    if (reward.Number != 0)
        Saves::RequestCheckpoint();
    switch (reward.Type) {
    case RewardType::HINT: profile.NumberHintFree() += reward.Number; return GameSettingsTracking::Hint;
    case RewardType::BULLEYES: profile.NumberBulleyesFree() += reward.Number; return GameSettingsTracking::Bullseye;
    case RewardType::FIRECRACK:
        profile.NumberFirecrackFree() += reward.Number;
        return GameSettingsTracking::Firecracker;
    case RewardType::BEES:
        profile.SetNumberBeesFree(profile.NumberBeesFree() + reward.Number);
        return GameSettingsTracking::Bee;
    case RewardType::BEE_TIME: profile.AddBeeTime(reward.Number * 60); return GameSettingsTracking::BeeTime;
    default: return nullptr;
    }
}

void AddCoins(int number, const std::string& from)
{
    UserProfile::Instance()->AddCoin(number, from, "", -1, -1, true);
}

void AddFlyingCoins(int number, const std::string& from, Vec2 start, Action onPaid)
{
    const Action pay = Owe([number, from] { AddCoins(number, from); });
    // The debt is paid before onPaid runs, so onPaid finds the coins in the profile. If it was
    // settled earlier, pay does nothing and onPaid still runs.
    CoinEffect::Instance()->StartGroupCoinFly(start, 5, [pay, onPaid = std::move(onPaid)] {
        pay();
        Run(onPaid);
    });
}

Action Owe(Action settle)
{
    return [id = Debts::Get().Add(std::move(settle))] { Debts::Get().Settle(id); };
}

void SettleAllOwed()
{
    Debts::Get().SettleAll();
}

} // namespace quorvel
