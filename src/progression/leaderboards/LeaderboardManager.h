#pragma once

#include "game/ports/LeaderboardPort.h"
#include "progression/leaderboards/LeaderboardRecords.h"
#include "utils/singletons/Singleton.h"

#include <functional>
#include <string>

namespace quorvel {

/// The client side of the four brilliance boards: the player's region, posting scores that changed, the monthly
/// reset of the month's points, a cache of the pages loaded of each board, and the one-time tutorial.
class LeaderboardManager : public Singleton<LeaderboardManager>, public LeaderboardPort {
public:
    static constexpr std::string_view SegmentConfigFile = "JsonConfig/SegmentConfig";

    int UserRankTemp = -1;
    DateTime DateTimeMonthlyWorldWide;
    DateTime DateTimeMonthlyRegional;
    bool IsFinishedTutorialFlag = false;
    bool IsEnable = false;
    LeaderboardInfoGroups Groups;

    /// Worked out once a run from the device's country.
    const std::string& Region();
    std::string CountryCode() const;

    void CheckResetBrillianceScoreMonthly(bool isWorldWide);
    /// At a won level, before its points are added: a new UTC month zeroes the month's points.
    void CheckResetLeaderboardMonthly(bool isWorldWide) override;
    /// Posts the player's score to the board when it differs from the last one posted in this run.
    void PostScoreToLeaderboard(bool isAllTime, bool isWorldWide) override;
    /// True at most once in 180 seconds a board, and then the clock starts again.
    bool IsNeedRequestNewDataLeaderboard(bool isAllTime, bool isWorldWide);
    void ResetLoadDataLeaderboard(bool isAllTime, bool isWorldWide);
    /// Asks the server for the rows of a board from `positionFrom` on and puts them into its cache. `done` runs after
    /// every answer; a page that did not arrive leaves the paging as it was before it was asked for, so that it can
    /// be asked for again.
    void RequestLeaderboard(bool isAllTime, bool isWorldWide, int positionFrom, std::function<void()> done);
    /// Takes a page's answer into the cache; false when it does not read.
    bool ReceivePage(bool isAllTime, bool isWorldWide, int positionFrom, const std::string& text);

    bool IsFinishedTutorial() const override { return IsFinishedTutorialFlag; }
    void SetupTutorial() override;
    void SetupBackendUpdateDataCloud();

private:
    void OnRegistered() override;
    void PageFailed(bool isAllTime, bool isWorldWide, int positionFrom);
    void OnStart() override;

    std::string region;
};

} // namespace quorvel
