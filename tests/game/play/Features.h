#pragma once

#include "engine/core/Lifetime.h"
#include "game/ports/QuestPort.h"
#include "game/ports/TutorialPort.h"
#include "game/ports/ViewsPort.h"
#include "game/ports/WeeklyEventPort.h"

#include <memory>
#include <string>
#include <vector>

namespace quorvel {

/// Stands in for everything above the game. It outlives a relaunch, so that it can count across runs.
struct Features {
    /// Binds a fake to each port, and listens to the hub.
    void Install();
    /// What has been told since the last call, in order, as "Feature.Call(arguments)".
    std::vector<std::string> Take() { return std::exchange(told, {}); }
    /// How many of those lines begin with that.
    int Count(std::string_view start) const;

    // What the fakes answer.
    MissionType missions = MissionType::Var_B_Overlapping;
    TutorialStep tutorialStep = TutorialStep::NONE;
    bool allowsInterstitial = false;
    bool isShowingAdsBreak = false;
    /// The weekly event's moles; with none, it offers no mole gameplay.
    std::vector<MoleData> moles;

    LevelClearData levelClear;
    /// What an interstitial runs when it closes.
    Action afterAd;
    std::string bonusCounter;
    bool isFirecrackerMode = false;
    bool areClicksBlocked = false;

    std::vector<std::string> told;

private:
    template <class... Fakes>
    void Add();

    std::vector<std::unique_ptr<Lifetime>> fakes;
};

} // namespace quorvel
