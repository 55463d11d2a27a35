#pragma once

#include "engine/widgets/TextInput.h"
#include "teams/records/TeamRecords.h"
#include "ui/framework/UIViewBase.h"

namespace quorvel {

class BadgeIcon;
class TextLabel;

/// The admin's form for the player's team: name, description, who may join, the brilliance asked and the badge.
class PopupEditTeam : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    void SetBadgeDesignInfo(const TeamBadge& badge);
    void ConfirmEditGroup();
    static bool IsValidName(std::string_view text);
    static bool IsValidDescription(std::string_view text);
    void CheckPropertiesEdited(const GroupInfo& info);
    void OnEditGroup();
    void OnChangeButtonClicked();
    void ChangeGroupType(int change);
    void ChangeRequiredBrilliance(int change);

    Ref<TextInput> teamName;
    Ref<TextInput> description;
    Ref<TextLabel> groupType;
    Ref<TextLabel> requiredBrilliance;
    Ref<BadgeIcon> badgeIcon;
    TeamBadge badgeDesignInfo;
    GroupType currentGroupType = GroupType::Private;
    int currentRequiredBrillianceIndex = 0;
    std::vector<std::string> editedProperties;

protected:
    void AddListener() override;

private:
    void ShowChoices();
};

} // namespace quorvel
