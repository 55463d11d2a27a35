/*
 * Draws a team badge from four ids: three pick the layered sprites and the fourth tints the icon.
 * Template creates the layers before it calls Setup, which writes to them without a check. A badge
 * marked as the owner's is drawn again from the group data when the team logic signals a change.
 */
#include "teams/edit/BadgeIcon.h"

#include "engine/core/PerRun.h"
#include "teams/wrapper/TeamFeatureWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {

const TeamBadgeRefConfig& BadgeArt()
{
    // The team logic reads its copy as it starts; a badge drawn before then takes the table itself.
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
        wrapper && !wrapper->TeamBadgeRefConfigIns().iconSprites.empty())
        return wrapper->TeamBadgeRefConfigIns();
    // Has to be a reference: the loaded table then stays in the per-run slot, where later calls
    // find it and where the returned reference stays valid.
    auto& builtIn = PerRun<std::optional<TeamBadgeRefConfig>>();
    if (!builtIn)
        builtIn = TeamBadgeRefConfig::Load();
    return *builtIn;
}

kit::Piece BadgeIcon::Template(Ref<BadgeIcon>* into, float size)
{
    return kit::Custom{"BadgeIcon", [into, size](SceneObject& object) {
                           object.SetSizeDelta({size, size});
                           BadgeIcon& badge = object.Add<BadgeIcon>();
                           // Built from back to front, so that the icon ends up on top.
                           for (Ref<Image>* layer : {&badge.backgroundImage, &badge.patternImage, &badge.iconImage}) {
                               (kit::Picture{.into = layer, .size = {size, size}} | kit::Fill()).Build(object);
                               (*layer)->Type = ImageType::Contain;
                           }
                           badge.Setup({});
                           if (into)
                               *into = badge;
                       }};
}

void BadgeIcon::OnCreated()
{
    // Any badge subscribes, whether owner or not, because isOwner can still be set after creation;
    // SetupMyTeamBadge tests it when the change comes.
    if (const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance())
        wrapper->OnBadgeIconChanged.Add(*this, [this] { SetupMyTeamBadge(); });
}

void BadgeIcon::Setup(const TeamBadge& badge)
{
    teamBadge = badge;
    const TeamBadgeRefConfig& art = BadgeArt();
    backgroundImage->Picture = art.GetBackgroundSprite(badge.backgroundId);
    patternImage->Picture = art.GetPatternSprite(badge.patternId);
    iconImage->Picture = art.GetIconSprite(badge.iconId);
    iconImage->Tint = art.GetColor(badge.colorId);
}

void BadgeIcon::SetupMyTeamBadge()
{
    const Ref<TeamFeatureWrapper> wrapper = TeamFeatureWrapper::Instance();
    if (!isOwner || !wrapper)
        return;
    if (const std::optional<GroupDatabaseData> group = wrapper->GetGroupData())
        Setup(group->teamBadge);
}

} // namespace quorvel
