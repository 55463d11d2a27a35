#pragma once

#include "engine/graphics/Image.h"
#include "teams/records/TeamRecords.h"
#include "ui/kit/Piece.h"
#include "ui/widgets/lists/ListView.h"

namespace quorvel {

class TeamLeaderboardScroller;
class TextLabel;

/// One member: place, avatar, name, brilliance and helps. The admin may tap another member to remove them.
class TeamLeaderboardScrollerItem : public ListCell {
public:
    static TeamLeaderboardScrollerItem& Build(SceneObject& object);
    static constexpr float Height = 180;

    void SetData(const LeaderboardUserData& entry, TeamLeaderboardScroller& list);
    void OnClicked();

    Ref<TextLabel> rankText;
    Ref<Image> avatarImage;
    Ref<TextLabel> brillianceText;
    Ref<TextLabel> helpCountText;
    Ref<TextLabel> nameText;
    Ref<Image> trophyImage;
    Ref<Image> backgroundImage;
    Ref<Image> playerTitleImage;
    LeaderboardUserData userData;
    Ref<TeamLeaderboardScroller> scroller;
};

/// The members of a team, the most brilliant first. The list of the player's own team follows its changes.
class TeamLeaderboardScroller : public Component, public ListSource {
public:
    static kit::Piece Template(Ref<TeamLeaderboardScroller>* into);

    void SetLeaderboardData(const GroupDatabaseData& group);
    void SetMyLeaderboardData();
    void ReloadData(bool keepPosition);
    bool IsGroupAdmin() const;

    int GetNumberOfCells() const override { return int(leaderboardList.size()); }
    float GetCellViewSize(int) const override { return TeamLeaderboardScrollerItem::Height; }
    ListCell& GetCellView(ListView& list, int dataIndex) override;

    Ref<ListView> leaderboardScroller;
    std::vector<LeaderboardUserData> leaderboardList;
    std::optional<GroupDatabaseData> groupDatabaseData;
    bool isMine = false;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace quorvel
