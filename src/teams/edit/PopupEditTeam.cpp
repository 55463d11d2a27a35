#include "teams/edit/PopupEditTeam.h"

#include "teams/edit/BadgeIcon.h"
#include "teams/edit/PopupDesignBadge.h"
#include "teams/edit/TeamEdits.h"
#include "teams/find/TeamForm.h"
#include "teams/find/TeamUtils.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {
namespace {

Ref<TeamFeatureWrapper> Wrapper()
{
    return TeamFeatureWrapper::Instance();
}

bool IsOffensive(std::string_view text)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    return wrapper && wrapper->IsContainsNameOffensive(text);
}

kit::Piece Stepper(std::string name, Ref<TextLabel>* label, std::function<void(int)> change)
{
    using namespace kit;
    const auto arrow = [&](const char* side, Sprite drawing, int step) {
        return IconButton{.name = name + side,
                          .drawing = drawing,
                          .style = Quiet,
                          .size = 120,
                          .onClick = [change, step] { change(step); },
                          .repeats = true};
    };
    return Row(arrow("Previous", theme::Icon::ArrowLeft(), -1),
               Text{.into = label, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Body))} | Width(330),
               arrow("Next", theme::Icon::ArrowRight(), 1)) |
           Spacing(Step);
}

} // namespace

void PopupEditTeam::Build()
{
    using namespace kit;
    const TextStyle lead = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start);
    Compose(Dialog{.heading = "EDIT TEAM", .onClose = [] { UIWrapper::CloseUI(UIType::PopupEditTeam); }},
            TextField{.into = &teamName,
                      .name = "TeamName",
                      .placeholder = "Team name",
                      .characterLimit = team_form::MAX_LENGTH_NAME},
            TextField{.into = &description,
                      .name = "TeamDescription",
                      .placeholder = "Say what your team is about",
                      .lines = 2,
                      .characterLimit = 120},
            ListRow(Picture{.sprite = theme::Emoji::Team(), .size = {72, 72}},
                    Text{.text = "Join", .style = lead} | Grow(),
                    Stepper("JoinType", &groupType, [this](int change) { ChangeGroupType(change); })),
            ListRow(Picture{.sprite = theme::Emoji::Brilliance(), .size = {72, 72}},
                    Text{.text = "Needs", .style = lead} | Grow(),
                    Stepper("Required", &requiredBrilliance, [this](int change) { ChangeRequiredBrilliance(change); })),
            ListRow(BadgeIcon::Template(&badgeIcon, 168), Gap{} | Grow(),
                    kit::Button{.name = "ChangeBadge",
                                .text = "Change",
                                .style = Secondary,
                                .size = Small,
                                .onClick = [this] { OnChangeButtonClicked(); }}),
            kit::Button{.name = "SaveTeam", .text = "Save", .onClick = [this] { ConfirmEditGroup(); }});
}

void PopupEditTeam::AddListener()
{
    if (const Ref<TeamFeatureWrapper> wrapper = Wrapper())
        wrapper->OnBadgeDesignChanged.Add(*this, [this](const TeamBadge& badge) { SetBadgeDesignInfo(badge); });
}

void PopupEditTeam::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    const GroupDatabaseData group =
        wrapper ? wrapper->GetGroupData().value_or(GroupDatabaseData{}) : GroupDatabaseData{};
    teamName->SetText(group.groupName);
    description->SetText(group.groupDescription);
    currentGroupType = group.groupType;
    currentRequiredBrillianceIndex = team_form::BrillianceIndexOf(group.requiredBrilliance);
    ShowChoices();
    SetBadgeDesignInfo(group.teamBadge);
}

void PopupEditTeam::ShowChoices()
{
    groupType->SetText(std::string(TeamUtils::ToName(currentGroupType)));
    requiredBrilliance->SetText(
        std::to_string(team_form::requiredBrillianceList[std::size_t(currentRequiredBrillianceIndex)]));
}

void PopupEditTeam::SetBadgeDesignInfo(const TeamBadge& badge)
{
    badgeDesignInfo = badge;
    badgeIcon->Setup(badge);
}

bool PopupEditTeam::IsValidName(std::string_view text)
{
    return team_form::IsValidName(text, IsOffensive);
}

bool PopupEditTeam::IsValidDescription(std::string_view text)
{
    return team_form::IsValidDescription(text, IsOffensive);
}

void PopupEditTeam::ChangeGroupType(int change)
{
    currentGroupType = team_form::NextGroupType(currentGroupType, change);
    ShowChoices();
}

void PopupEditTeam::ChangeRequiredBrilliance(int change)
{
    currentRequiredBrillianceIndex = team_form::NextBrillianceIndex(currentRequiredBrillianceIndex, change);
    ShowChoices();
}

void PopupEditTeam::OnChangeButtonClicked()
{
    UIWrapper::OpenUI(UIType::PopupDesignBadge);
    if (const Ref<PopupDesignBadge> designer = UIWrapper::GetUI<PopupDesignBadge>(UIType::PopupDesignBadge))
        designer->SetupBadgeIcon(badgeDesignInfo);
}

void PopupEditTeam::CheckPropertiesEdited(const GroupInfo& info)
{
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    editedProperties = team_edits::CheckPropertiesEdited(
        info, wrapper ? wrapper->GetGroupData().value_or(GroupDatabaseData{}) : GroupDatabaseData{});
}

void PopupEditTeam::ConfirmEditGroup()
{
    const std::string name = team_form::Trim(teamName->Text());
    const std::string about = team_form::Trim(description->Text());
    if (!IsValidName(name) || !IsValidDescription(about)) {
        UIWrapper::OpenPopupMessage(TeamFeatureConfig::InvalidNamePopupInfo());
        return;
    }
    const GroupInfo info{.GroupName = name,
                         .GroupDescription = about,
                         .BrillianceRequired =
                             team_form::requiredBrillianceList[std::size_t(currentRequiredBrillianceIndex)],
                         .TypeJoin = int(currentGroupType),
                         .TeamBadge = badgeDesignInfo};
    CheckPropertiesEdited(info);
    const Ref<TeamFeatureWrapper> wrapper = Wrapper();
    if (!wrapper)
        return;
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
    if (!user || editedProperties.empty() || !UIWrapper::IsUIOpening(UIType::UITeamChat))
        return;
    wrapper->AddInfoMessage(team_edits::EditInfoMessage(user->nickname, editedProperties));
}

} // namespace quorvel
