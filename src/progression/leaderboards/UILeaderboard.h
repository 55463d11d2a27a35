#pragma once

#include "progression/decoration/UIDecorationSegment.h"
#include "progression/leaderboards/UserLeaderboard.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Controls.h"

namespace quorvel {

/// One of the four brilliance boards at a time: all-time or monthly, world-wide or the player's region. The player's
/// own card stands over the rows, which load a page at a time as they scroll, up to 110.
class UILeaderboard : public UIViewBase {
public:
    /// Seconds after which a page that has not come gives up the spinner.
    static constexpr float timeOut = 20;

    void Build() override;
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;

    void OnClickTab(bool isAllTime);
    void OnClickWorldWideTab();
    void OnClickRegionalTab();
    void ShowLoading();
    /// Ends the spinner; a time-out tells the player of the connection, unless the screen was closed meanwhile.
    void EndLoadingTimeOut(bool isTimeOut);
    /// The close button's.
    void ClosedLeaderboard();
    void RefreshTab();
    void RefreshPlayerCard();
    /// Shows that board's row of the player on their card, the tab flags set to it; the tabs and the list stay.
    void SetupPlayerCard(bool isAllTime, bool isWorldWide);
    void SetupCountdown(bool isAllTime);
    /// The whole seconds of `date`'s month: its days times a day's.
    static int GetMonthDuration(DateTime date);
    /// Whole seconds from `utcNow` to the start of the next UTC month, when the monthly boards reset.
    static int SecondsToReset(DateTime utcNow);
    /// The monthly tab's countdown for that many seconds.
    static std::string CountdownText(int remaining);

    Ref<SceneObject> Loading;
    Ref<UserLeaderboard> PlayerCard;
    Ref<LeaderboardScroller> Scroller;
    Ref<TextLabel> TxtCountdown;
    Ref<kit::TabBar> PeriodTabs;
    Ref<UIDecorationSegment> WorldWideButton;
    Ref<UIDecorationSegment> RegionalButton;
    /// The rows and their spinner.
    Ref<SceneObject> ListRect;
    /// What the monthly boards give up for their countdown.
    static constexpr float CountdownRoom = 100;

private:
    void AddListener() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void RequestPage(int positionFrom);

    bool isAllTime = true;
    bool isWorldWide = true;
    float timeCount = 0;
    bool isCountTime = false;
    /// Closed by its button since it last opened.
    bool isClosedLeaderboard = false;
    /// The coin counter was shown when the screen opened, and is shown again when it closes.
    bool hidCoins = false;
    /// The seconds that the countdown shows; -1 before the first.
    int shownCountdown = -1;
};

namespace UIWrapper {
/// Made and shown first if it never was.
Ref<UILeaderboard> GetUILeaderboard();
/// The screen's spinner, on a screen made first if it never was.
void ShowLoadingLeaderboard(bool isShow);
} // namespace UIWrapper

} // namespace quorvel
