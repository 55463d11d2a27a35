#pragma once

#include "engine/widgets/TextInput.h"
#include "teams/records/TeamRecords.h"
#include "ui/kit/Piece.h"

#include <optional>

namespace quorvel {

class BadgeIcon;
class TextLabel;

/// The fields of a team's profile, as the form to make a team and the admin's form to edit one both show them: name,
/// description, who may join, the brilliance asked and the badge. While it shows, a badge made in the designer comes
/// into it.
class TeamFormFields : public Component {
public:
    /// Its rows one over the other, `spacing` apart.
    static kit::Piece Template(Ref<TeamFormFields>* into, float spacing);

    /// Shows the team's profile; a new team's form starts from an empty record.
    void Fill(const GroupDatabaseData& group);
    void SetBadgeDesignInfo(const TeamBadge& badge);
    void ChangeGroupType(int change);
    void ChangeRequiredBrilliance(int change);
    void OnChangeButtonClicked();
    /// The profile the fields hold, trimmed; none, once the player is told why, when the name or the description will
    /// not do.
    std::optional<GroupInfo> Read() const;

    Ref<TextInput> teamName;
    Ref<TextInput> description;
    Ref<TextLabel> groupType;
    Ref<TextLabel> requiredBrilliance;
    Ref<BadgeIcon> badgeIcon;
    TeamBadge badgeDesignInfo;
    GroupType currentGroupType = GroupType::Private;
    int currentRequiredBrillianceIndex = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void ShowChoices();
};

} // namespace quorvel
