#pragma once

#include "progression/leaderboards/UserLeaderboard.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Controls.h"
#include "ui/widgets/UITimerStyled.h"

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
    void EndLoadingTimeOut(bool isTimeOut);
    void RefreshTab();
    void RefreshPlayerCard();
    void SetupCountdown(bool isAllTime);
    /// Whole seconds from `date` to the start of the next UTC month.
    static int GetMonthDuration(DateTime date);

    Ref<SceneObject> Loading;
    Ref<UserLeaderboard> PlayerCard;
    Ref<LeaderboardScroller> Scroller;
    Ref<SceneObject> TxtCountdown;
    Ref<UITimerStyled> UITimer;
    Ref<kit::TabBar> PeriodTabs;
    Ref<kit::TabBar> PlaceTabs;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;
    void RequestPage(int positionFrom);

    bool isAllTime = true;
    bool isWorldWide = true;
    float timeCount = 0;
    bool isCountTime = false;
};

} // namespace quorvel
