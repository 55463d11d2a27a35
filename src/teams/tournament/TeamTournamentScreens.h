#pragma once

#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "teams/TeamScreen.h"
#include "teams/records/TeamRecords.h"
#include "teams/tournament/TeamTournamentRecords.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"
#include "ui/widgets/UITimer.h"
#include "ui/widgets/UITimerStyled.h"
#include "ui/widgets/lists/ListView.h"

#include <array>
#include <optional>
#include <string>

namespace quorvel {

class TeamInfo;
class UITeamTournament;

/// A short note over a row, shown for two seconds; opening one closes every other.
class RowTooltips : public Component {
public:
    void Show(SceneObject& tooltip);
    void HideAll();

    std::vector<Ref<SceneObject>> tooltips;

private:
    void OnEnabled() override;
    void OnDisabled() override;

    Tween hideDelay;
};

/// A team of the bracket: its place, badge, name and members, its points and the reward of its place.
class TeamTournamentGroupScrollerItem : public ListCell {
public:
    static TeamTournamentGroupScrollerItem& Build(SceneObject& object);
    static constexpr float Height = 200;

    void SetData(const std::string& teamTournamentEvent, const GroupDatabaseData& groupData);
    void OnViewTeamClick();

    Ref<TeamInfo> teamInfo;
    Ref<TextLabel> rankText;
    Ref<TextLabel> brillianceText;
    Ref<Image> trophyImage;
    Ref<Image> backgroundImage;
    Ref<Image> rewardImage;
    Ref<TextLabel> rewardText;
    Ref<SceneObject> rewardInfoPopup;
    Ref<TextLabel> rewardInfoText;
    Ref<SceneObject> viewTeamPopup;
    Ref<RowTooltips> tooltips;
    std::string groupId;
};

/// A member of the own team: place, avatar, name, points and the reward of its contribution. Also the player's card.
class TeamTournamentUserScrollerItem : public ListCell {
public:
    static TeamTournamentUserScrollerItem& Build(SceneObject& object);
    static constexpr float Height = 180;

    void SetData(const std::string& userId, const TeamTournamentUserData& entry);

    Ref<TextLabel> userName;
    Ref<TextLabel> rankText;
    Ref<Image> avatarImage;
    Ref<TextLabel> brillianceText;
    Ref<Image> trophyImage;
    Ref<Image> backgroundImage;
    Ref<Image> rewardImage;
    Ref<TextLabel> rewardText;
    Ref<Image> playerTitleImage;
    Ref<SceneObject> rewardInfoPopup;
    Ref<TextLabel> rewardInfoText;
    Ref<RowTooltips> tooltips;
};

/// The divider before the members without points, or before those who have not joined.
class PadderScrollerItem : public ListCell {
public:
    static PadderScrollerItem& Build(SceneObject& object);
    static constexpr float Height = 96;

    void SetData(TeamTournamentPadderType kind);

    Ref<Image> backgroundImage;
    Ref<TextLabel> infoText;
};

/// The bracket's teams, in rank order.
class BattleScroller : public Component, public ListSource {
public:
    int GetNumberOfCells() const override;
    float GetCellViewSize(int) const override { return TeamTournamentGroupScrollerItem::Height; }
    ListCell& GetCellView(ListView& list, int dataIndex) override;
    void ReloadData(bool keepPosition);

    Ref<ListView> list;
};

/// The own team's members, with the two dividers.
class TeamMatesScroller : public Component, public ListSource {
public:
    enum class RowKind { USER = 0, PADDER = 1 };

    int GetNumberOfCells() const override { return int(rows.size()); }
    float GetCellViewSize(int dataIndex) const override;
    ListCell& GetCellView(ListView& list, int dataIndex) override;
    void ReloadData(bool keepPosition);

    Ref<ListView> list;
    std::vector<std::pair<std::string, std::optional<TeamTournamentUserData>>> rows;
};

/// The tournament: the bracket's teams or the team's members, the own team's or the player's card, the time left.
class UITeamTournament : public UIViewBase {
public:
    void Build() override;
    /// Parameters: hasCountdown, needRequestData, and an Action to run once when the screen closes.
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;
    /// Closes at once, for another screen that takes its place.
    void CloseViewAndOpenOtherView(bool isDestroy);
    void OpenTab(int index);
    void ShowLoading();
    void EndLoadingTimeOut(bool isTimeOut);

    Ref<BattleScroller> battleScroller;
    Ref<TeamMatesScroller> teamMatesScroller;
    Ref<SceneObject> battlePanel;
    Ref<SceneObject> teamMatesPanel;
    Ref<kit::TabBar> tabButtons;
    Ref<TeamTournamentUserScrollerItem> playerCard;
    Ref<TeamTournamentGroupScrollerItem> teamCard;
    Ref<SceneObject> Loading;
    Ref<UITimerStyled> UITimer;
    Ref<SceneObject> TxtCountdown;
    bool needRequestData = true;
    CoinCounterAside coinCounter;
    Action closeCallback;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void LoadData();
    void ShowData();
    Routine CloseAtEnd();

    int tab = 0;
};

/// How the team tournament works; it tells a player without a team, or with too small a one, what to do, and counts
/// down to the start.
class UITeamTournamentTutorial : public UIViewBase {
public:
    void Build() override;
    /// Parameters: hasCountdown, autoStart.
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;
    void OnClose();
    /// Shows the pointer at that world point, a little to its right, pointing back at it.
    void SetupArrowPosition(Vec2 position);

    Ref<kit::RoundButton> btnClose;
    Ref<kit::PillButton> btnOk;
    /// Hidden at every opening.
    Ref<SceneObject> TransformArrow;
    Ref<SceneObject> infoObject;
    Ref<SceneObject> timerRow;
    Ref<UITimerStyled> uiTimer;
    Action closeAction;
    bool isAutoStart = false;

private:
    enum class OkAction { Close, FindTeam };
    OkAction okAction = OkAction::Close;
};

/// One of the two rewards at the end, granted by its claim button.
class UITeamTournamentComplete : public UIViewBase {
public:
    void Build() override;
    /// Parameters: isTeamPrize.
    void OpenView(const UIData& data) override;
    void CloseView(bool isDestroy) override;
    void OnClaimButtonPressed();

    Ref<TextLabel> prizeText;
    Ref<TextLabel> rankTitleText;
    Ref<TextLabel> rankText;
    Ref<TextLabel> congratsText;
    Ref<SceneObject> giftPanel;
    Ref<SceneObject> noGiftPanel;
    Ref<SceneObject> objEffect;
    Ref<Image> giftIcon;
    Ref<kit::PillButton> btnClaim;
    bool isTeamPrize = true;
    Reward reward;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    /// Grants the shown reward and marks it claimed, in one step.
    void Grant();

    bool isClaimed = false;
    CoinCounterAside coinCounter;
};

/// The confirmation of leaving, or changing, teams during a running team tournament.
class PopupLeaveTeam : public UIViewBase {
public:
    void Build() override;
    /// Parameters: the current team or none, the new team or none, and the Action that leaves or changes.
    void OpenView(const UIData& data) override;
    void OnLeaveButtonPressed();

    std::array<Ref<TeamInfo>, 2> teamInfo;
    Ref<kit::PillButton> btnOk;
    Ref<SceneObject> teamGroup;
    Action action;
};

/// Grants one reward of the team tournament with the event's tracking name as its source.
void GrantTeamTournamentReward(const Reward& reward, const std::string& trackingName);

namespace UIWrapper {

void OpenTeamTournamentMainScreen(bool hasCountdown, bool needRequestData, Action callback);
void OpenPopupTeamTournamentTutorial(bool hasCountdown, bool autoStart);
/// Opens the intro popup and points its arrow at that world position.
void SetupArrowPositionTutorialTeamTournament(Vec2 position);
void OpenTeamTournamentCompleteScreen(bool isTeamPrize, Action callback);
void OpenPopupLeaveTeam(std::optional<GroupDatabaseData> team1, std::optional<GroupDatabaseData> team2,
                        Action callback);

} // namespace UIWrapper

} // namespace quorvel
