/*
 * Shows a team's badge and name and, where asked for, its counts and description. Template builds
 * only the chosen parts and leaves the refs of the others empty, and Setup fills those that exist.
 * Setup also notes whether the team is the player's own. Such a panel refills itself from the
 * wrapper when it is enabled or when the team's info is updated, while a panel of another team
 * keeps what it was last given.
 */
#include "teams/find/TeamInfo.h"

#include "teams/edit/BadgeIcon.h"
#include "teams/find/GroupList.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {

kit::Piece TeamInfo::Template(Ref<TeamInfo>* into, Parts parts)
{
    using namespace kit;
    // The parts are copied into the function, since it can run after Template has returned.
    return Custom{"TeamInfo", [into, parts](SceneObject& object) {
                      TeamInfo& info = object.Add<TeamInfo>();
                      const TextStyle small =
                          theme::OneLine(theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start));
                      const TextStyle name =
                          theme::OneLine(theme::Aligned(theme::OnPaper(theme::TextSize::Heading), Align::Start));
                      const auto count = [&](theme::EmojiText icon, Ref<TextLabel>* label) {
                          return Row(Picture{.sprite = icon(), .size = {48, 48}}, Text{.into = label, .style = small}) |
                                 Spacing(Step);
                      };
                      Group details = Column(Text{.into = &info.groupName, .style = name});
                      details.layout->spacing = Step;
                      details.layout->across = Align::Start;
                      // The group for the counts is added only if it will hold something, so an
                      // unused one does not cost an extra gap in the column.
                      if (parts.members || parts.online) {
                          Group counts = parts.stacked ? Column() : Row();
                          counts.layout->spacing = parts.stacked ? 0 : 3 * Step;
                          counts.layout->across = Align::Start;
                          if (parts.members)
                              counts.pieces.push_back(count(theme::Emoji::Team, &info.memberInfo));
                          if (parts.online)
                              counts.pieces.push_back(count(theme::Emoji::Online, &info.onlineInfo));
                          details.pieces.push_back(counts);
                      }
                      if (parts.description)
                          details.pieces.push_back(
                              Text{.into = &info.descriptionInfo,
                                   .style = theme::Aligned(theme::OnPaper(theme::TextSize::Small), Align::Start)});
                      Group row = Row(BadgeIcon::Template(&info.groupIcon, parts.badgeSize), details | Grow());
                      row.layout->spacing = 2 * Step;
                      row.layout->across = Align::Center;
                      (row | Fill()).Build(object);
                      // Handed out last, when the refs that Setup writes to have been set by the
                      // build above.
                      if (into)
                          *into = info;
                  }};
}

void TeamInfo::OnCreated()
{
    // Subscribed whatever team the panel shows, as that is known only from Setup and can change
    // with each call. SetupMyTeamInfo returns early for other teams.
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnTeamInfoUpdated.Add(*this, [this] { SetupMyTeamInfo(); });
}

void TeamInfo::OnEnabled()
{
    // The player's team may have changed while the panel was disabled, so its record is read
    // again.
    SetupMyTeamInfo();
}

void TeamInfo::Setup(const GroupDatabaseData& group)
{
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    // The test for an empty id matters for a record that has none yet: it would otherwise match a
    // player whose own group id is empty too.
    isMine = wrapper && !group.groupId.empty() && group.groupId == wrapper->GetMyGroupId();
    // Players type the name and the description, so both are escaped to show as plain text and not
    // act as markup in the label.
    groupName->SetText(EscapeMarkup(group.groupName));
    // The ref is empty when Template was asked to leave this part out.
    if (memberInfo)
        memberInfo->SetText(group_list::MemberInfo(group));
    if (onlineInfo)
        onlineInfo->SetText(group_list::OnlineInfo(group));
    groupIcon->Setup(group.teamBadge);
    if (descriptionInfo)
        descriptionInfo->SetText(EscapeMarkup(group.groupDescription));
}

void TeamInfo::SetupMyTeamInfo()
{
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (!isMine || !wrapper)
        return;
    // If the wrapper has no record of the team, the panel keeps what it showed before.
    if (const std::optional<GroupDatabaseData> group = wrapper->GetGroupData()) {
        Setup(*group);
        // Called after Setup, when this panel's own icon already shows the new badge.
        wrapper->OnBadgeIconChanged();
    }
}

} // namespace quorvel
