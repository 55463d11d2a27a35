#pragma once

namespace quorvel {

/// What the features want to show once the level-complete popup has played out.
struct PendingFlows {
    static bool IsShowTutorialDecoration();
    static bool IsShowTutorialLeaderboard();
    static bool IsShowTutorialTournament();

    /// Brings the features' schedules up to date on the way.
    static PendingFlows Decide();

    bool Any() const { return *this != PendingFlows{}; }
    /// The others wait for another level.
    void StartFirst() const;

    bool operator==(const PendingFlows&) const = default;

    bool isShowTutorialDecoration = false;
    bool isShowTutorialLeaderboard = false;
    bool isShowTutorialTournament = false;
    bool isBattlePassCanTriggerAnyFlow = false;
    /// Holds the Next button back like the others, but starts nothing.
    bool isBattlePassCanPlayNewRewardAnim = false;
    bool isIntroduceDecorSale = false;
};

} // namespace quorvel
