/*
 * Edits the team's details in a form that is filled from the current group on opening and read on
 * Save. The changes are worked out before the update is requested and kept in editedProperties,
 * until the request's callback closes the popup and announces them in the team chat.
 */
#include "teams/edit/PopupEditTeam.h"

#include "teams/edit/TeamEdits.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {
namespace {

Ref<TeamFeatureWrapper> Wrapper()
{
    return TeamFeatureWrapper::Instance();
}

} // namespace

void PopupEditTeam::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "EDIT TEAM", .onClose = [] { UIWrapper::CloseUI(UIType::PopupEditTeam); }},
            TeamFormFields::Template(&form, 4 * Step),
            kit::Button{.name = "SaveTeam", .text = "Save", .onClick = [this] { ConfirmEditGroup(); }});
}

void PopupEditTeam::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const GroupDatabaseData group =
        wrapper ? wrapper->GetGroupData().value_or(GroupDatabaseData{}) : GroupDatabaseData{};
    form->Fill(group);
}

void PopupEditTeam::CheckPropertiesEdited(const GroupInfo& info)
{
    // Without a wrapper or a group, the comparison is with a default group.
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    editedProperties = team_edits::CheckPropertiesEdited(
        info, wrapper ? wrapper->GetGroupData().value_or(GroupDatabaseData{}) : GroupDatabaseData{});
}

void PopupEditTeam::ConfirmEditGroup()
{
    const std::optional<GroupInfo> read = form->Read();
    // With nothing read from the form, no request is sent and the popup stays open.
    if (!read)
        return;
    const GroupInfo& info = *read;
    // Must precede the request: once the group holds the new values, no difference would be left
    // to find.
    CheckPropertiesEdited(info);
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
    // The popup may be gone when the callback runs, so it tests this Ref first.
    const Ref<PopupEditTeam> self(this);
    wrapper->RequestUpdateGroup(info, [self] {
        if (self)
            self->OnEditGroup();
    });
}

void PopupEditTeam::OnEditGroup()
{
    UIWrapper::CloseUI(UIType::PopupEditTeam);
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const User* user = wrapper ? wrapper->GetUser() : nullptr;
    // The popup is closed by now, so a save without changes still closes it but adds no message.
    if (!user || editedProperties.empty() || !UIWrapper::IsUIOpening(UIType::UITeamChat))
        return;
    wrapper->AddInfoMessage(team_edits::EditInfoMessage(user->nickname, editedProperties));
}

} // namespace quorvel
