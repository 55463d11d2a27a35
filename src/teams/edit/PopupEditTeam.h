#pragma once

#include "teams/find/TeamFormFields.h"
#include "teams/records/TeamRecords.h"
#include "ui/framework/UIViewBase.h"

namespace quorvel {

/// The admin's form for the player's team: name, description, who may join, the brilliance asked and the badge.
class PopupEditTeam : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    void ConfirmEditGroup();
    void CheckPropertiesEdited(const GroupInfo& info);
    void OnEditGroup();

    Ref<TeamFormFields> form;
    std::vector<std::string> editedProperties;
};

} // namespace quorvel
