/*
 * Builds the team form and keeps the choices that its labels and icon only display: the join type,
 * the index of the required brilliance and the badge. The name and description live in their input
 * fields until Read trims and checks them and hands everything out as one GroupInfo. The arrows
 * change a stored choice and then redraw the labels, while a new badge arrives through an event of
 * the wrapper. The stored choices have to be set before ShowChoices, which only writes out what
 * they hold.
 */
#include "teams/find/TeamFormFields.h"

#include "teams/TeamShortcuts.h"
#include "teams/edit/BadgeIcon.h"
#include "teams/edit/PopupDesignBadge.h"
#include "teams/find/TeamForm.h"
#include "teams/find/TeamUtils.h"
#include "teams/records/TeamFeatureConfig.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/popups/PopupMessage.h"

namespace quorvel {
namespace {

/// "< value >": two arrows around a label.
kit::Piece Stepper(std::string name, Ref<TextLabel>* label, std::function<void(int)> change)
{
    using namespace kit;
    // This lambda refers to the locals and is called only before Stepper returns. The click
    // handlers live on after that, so they copy change and step.
    const auto arrow = [&](const char* side, Sprite drawing, int step) {
        // The button's name joins both parts: "JoinType" gives "JoinTypePrevious" and
        // "JoinTypeNext".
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

kit::Piece TeamFormFields::Template(Ref<TeamFormFields>* into, float spacing)
{
    using namespace kit;
    // The function runs when the piece is built, which can be after Template has returned, so
    // spacing and the pointer are copied. What the pointer refers to must still exist at that
    // time.
    return Custom{"TeamForm", [into, spacing](SceneObject& object) {
                      auto& form = object.Add<TeamFormFields>();
                      const TextStyle lead = theme::Aligned(theme::OnPaper(theme::TextSize::Body), Align::Start);
                      object.Add<LinearLayout>(LayoutOptions{.spacing = spacing, .across = Align::Stretch});
                      // The list order is the order in which the rows are built. Each entry is
                      // wrapped in Piece because the loop's list needs one common type.
                      for (const Piece& piece :
                           {Piece(TextField{.into = &form.teamName,
                           .name = "TeamName",
                           .placeholder = "Team name",
                           .characterLimit = team_form::MAX_LENGTH_NAME}),
                            Piece(TextField{.into = &form.description,
                            .name = "TeamDescription",
                            .placeholder = "Say what your team is about",
                            .lines = 2,
                            .characterLimit = 120}),
                            Piece(ListRow(Picture{.sprite = theme::Emoji::Team(), .size = {72, 72}},
                                          Text{.text = "Join", .style = lead} | Grow(),
                                          Stepper("JoinType", &form.groupType,
                                                  [&form](int change) { form.ChangeGroupType(change); }))),
                            Piece(ListRow(Picture{.sprite = theme::Emoji::Brilliance(), .size = {72, 72}},
                                          Text{.text = "Needs", .style = lead} | Grow(),
                                          Stepper("Required", &form.requiredBrilliance,
                                                  [&form](int change) { form.ChangeRequiredBrilliance(change); }))),
                            Piece(ListRow(BadgeIcon::Template(&form.badgeIcon, 168), Gap{} | Grow(),
                                          kit::Button{.name = "ChangeBadge",
                                          .text = "Change",
                                          .style = Secondary,
                                          .size = Small,
                                          .onClick = [&form] { form.OnChangeButtonClicked(); }}))})
                          piece.Build(object);
                      // Has to follow the loop, which sets the label refs that this writes to.
                      // Until Fill is called the form shows its defaults, a private team that asks
                      // 0.
                      form.ShowChoices();
                      if (into)
                          *into = form;
                  }};
}

void TeamFormFields::OnEnabled()
{
    // Paired with OnDisabled, so a badge designed while this form is disabled does not replace the
    // one it holds.
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnBadgeDesignChanged.Add(*this, [this](const TeamBadge& badge) { SetBadgeDesignInfo(badge); });
}

void TeamFormFields::OnDisabled()
{
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnBadgeDesignChanged.Remove(*this);
}

void TeamFormFields::Fill(const GroupDatabaseData& group)
{
    // The text goes in without the escaping that TeamInfo::Setup applies, because Read takes it
    // back from the field and the escapes would become part of the name.
    teamName->SetText(group.groupName);
    description->SetText(group.groupDescription);
    currentGroupType = group.groupType;
    // The form keeps a position in the list, not the amount: 25000 becomes index 2, and an amount
    // that is not in the list becomes index 0.
    currentRequiredBrillianceIndex = team_form::BrillianceIndexOf(group.requiredBrilliance);
    ShowChoices();
    SetBadgeDesignInfo(group.teamBadge);
}

void TeamFormFields::ShowChoices()
{
    groupType->SetText(std::string(TeamUtils::ToName(currentGroupType)));
    // The index is used without a check. It stays in range because it starts at 0 and is set here
    // only from BrillianceIndexOf and NextBrillianceIndex, which return positions in this list.
    requiredBrilliance->SetText(
        std::to_string(team_form::requiredBrillianceList[std::size_t(currentRequiredBrillianceIndex)]));
}

void TeamFormFields::SetBadgeDesignInfo(const TeamBadge& badge)
{
    // Kept as well as drawn, because Read and the badge designer take the badge from this field
    // and not from the icon.
    badgeDesignInfo = badge;
    badgeIcon->Setup(badge);
}

void TeamFormFields::ChangeGroupType(int change)
{
    // With two kinds in a cycle, both arrows lead to the same one: from Private, a step of 1 or -1
    // gives Public.
    currentGroupType = team_form::NextGroupType(currentGroupType, change);
    ShowChoices();
}

void TeamFormFields::ChangeRequiredBrilliance(int change)
{
    currentRequiredBrillianceIndex = team_form::NextBrillianceIndex(currentRequiredBrillianceIndex, change);
    ShowChoices();
}

void TeamFormFields::OnChangeButtonClicked()
{
    // The designer starts from the badge now in the form, which may not be saved yet. Its result
    // does not return here but comes through OnBadgeDesignChanged.
    UIWrapper::OpenUI(UIType::PopupDesignBadge);
    if (const Ref<PopupDesignBadge> designer = UIWrapper::GetUI<PopupDesignBadge>(UIType::PopupDesignBadge))
        designer->SetupBadgeIcon(badgeDesignInfo);
}

std::optional<GroupInfo> TeamFormFields::Read() const
{
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    // Only these copies are trimmed; the fields keep what the player typed, also when the check
    // fails.
    const std::string name = team_form::Trim(teamName->Text());
    const std::string about = team_form::Trim(description->Text());
    const auto offensive = [&wrapper](std::string_view text) {
        return wrapper && wrapper->IsContainsNameOffensive(text);
    };
    // Both failures show the same popup, so a refused description gets the message for an invalid
    // name.
    if (!team_form::IsValidName(name, offensive) || !team_form::IsValidDescription(about, offensive)) {
        UIWrapper::OpenTeamPopupMessage(TeamFeatureConfig::InvalidNamePopupInfo());
        return std::nullopt;
    }
    // The join type leaves as an int, which is how team_edits::CheckPropertiesEdited compares it
    // with the stored enum.
    return GroupInfo{.GroupName = name,
                     .GroupDescription = about,
                     .BrillianceRequired =
                         team_form::requiredBrillianceList[std::size_t(currentRequiredBrillianceIndex)],
                     .TypeJoin = int(currentGroupType),
                     .TeamBadge = badgeDesignInfo};
}

} // namespace quorvel
