#pragma once

#include "engine/text/TextLabel.h"
#include "teams/records/TeamRecords.h"
#include "ui/kit/Piece.h"

namespace quorvel {

class BadgeIcon;

/// One team at a glance: its badge, name, members, who is online and what it says of itself. A label that a place
/// has no room for is left out.
class TeamInfo : public Component {
public:
    struct Parts {
        bool members = true;
        bool online = true;
        bool description = false;
        /// The counts one over the other, for a narrow place.
        bool stacked = false;
        float badgeSize = 132;
    };
    static kit::Piece Template(Ref<TeamInfo>* into, Parts parts);

    void Setup(const GroupDatabaseData& group);
    /// Shows the player's own team again, when this is it.
    void SetupMyTeamInfo();

    Ref<TextLabel> groupName;
    Ref<BadgeIcon> groupIcon;
    Ref<TextLabel> memberInfo;
    Ref<TextLabel> onlineInfo;
    Ref<TextLabel> descriptionInfo;
    bool isMine = false;

private:
    void OnCreated() override;
    /// A header that was hidden, in a tab not shown, missed the changes meanwhile.
    void OnEnabled() override;
};

} // namespace quorvel
