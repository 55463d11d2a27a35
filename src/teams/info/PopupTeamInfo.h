#pragma once

#include "engine/text/TextLabel.h"
#include "teams/records/TeamRecords.h"
#include "ui/framework/UIViewBase.h"

#include <array>

namespace quorvel {

class TeamInfo;
class TeamLeaderboardScroller;

/// A title over a value: one of the four facts of a team.
class TeamInfoCard : public Component {
public:
    static kit::Piece Template(Ref<TeamInfoCard>* into);

    void Setup(const std::string& titleText, const std::string& infoText);
    void Clear() { Setup("", ""); }

    Ref<TextLabel> title;
    Ref<TextLabel> info;
};

/// One team: what it is, four facts and, when asked, its members. Another team can be joined or asked; the player's
/// own can be left, and edited by its admin.
class PopupTeamInfo : public UIViewBase {
public:
    void Build() override;
    /// Params: [0] the team's id, [1] whether its members show.
    void OpenView(const UIData& data) override;

    void SetupTeamInfo(const GroupDatabaseData& group);
    void SetupLeaderboard(const GroupDatabaseData& group);
    void OnJoinButtonClicked();
    void OnRequestButtonClicked();
    void OnCancelButtonClicked();
    void OnEditButtonClicked();
    void OnLeaveButtonPressed();
    void OnJoinGroup();

    Ref<TeamInfo> teamInfo;
    std::array<Ref<TeamInfoCard>, 4> teamInfoCards;
    Ref<SceneObject> joinBtn;
    Ref<SceneObject> requestBtn;
    Ref<SceneObject> cancelBtn;
    Ref<SceneObject> joinBtnGroup;
    Ref<SceneObject> leaveBtnGroup;
    Ref<SceneObject> editBtn;
    Ref<TeamLeaderboardScroller> teamLeaderboardScroller;
    std::string groupId;
    GroupDatabaseData groupDatabaseData;

private:
    void ShowJoinButtons();
    void LeaveAction();
    /// Runs `action` at once, or after the leave popup when the player is in a running team tournament.
    void LeaveFirst(std::function<void()> action, bool isLeaving = false);
    bool IsFullAndSays() const;

    Ref<SceneObject> members;
    /// Which opening an answer belongs to: a read that comes back after the next opening is dropped.
    int opening = 0;
};

} // namespace quorvel
