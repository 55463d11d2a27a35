#pragma once

#include "engine/widgets/Button.h"
#include "teams/records/TeamRecords.h"
#include "ui/widgets/lists/ListView.h"

namespace quorvel {

/// Applies to the team, and tells the player that the request is on its way.
void SendTeamRequest(const std::string& groupId);

class TeamInfo;
class TextLabel;

/// One team of a list: what it is, and join, request or cancel; or what it asks of a player who has too little
/// brilliance. The row itself opens the team's details.
class GroupScrollerItem : public ListCell {
public:
    static GroupScrollerItem& Build(SceneObject& object);
    static constexpr float Height = 228;

    void SetData(const GroupDatabaseData& group);
    void OnJoinButtonClicked();
    void OnRequestButtonClicked();
    void OnCancelButtonClicked();
    void OnClicked();
    void OnGroupEdited(const std::string& groupId, const GroupDatabaseData& group);
    /// The join has finished: the team's chat takes over.
    static void OnJoinGroup();

    Ref<TeamInfo> teamInfo;
    Ref<SceneObject> joinBtn;
    Ref<SceneObject> requestBtn;
    Ref<SceneObject> cancelBtn;
    Ref<SceneObject> btnGroup;
    Ref<SceneObject> labelGroup;
    Ref<TextLabel> requiredBrillianceText;
    GroupDatabaseData groupData;

private:
    void OnCreated() override;
    /// Whether the team can take the player: a full one says so instead.
    bool CheckRoom() const;
    void JoinOrLeaveFirst(std::function<void()> action);
};

} // namespace quorvel
