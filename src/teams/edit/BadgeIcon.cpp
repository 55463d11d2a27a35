#include "teams/edit/BadgeIcon.h"

#include "teams/edit/TeamBadgeRefConfig.h"
#include "ui/kit/Kit.h"

namespace quorvel {

kit::Piece BadgeIcon::Template(Ref<BadgeIcon>* into, float size)
{
    return kit::Custom{"BadgeIcon", [into, size](SceneObject& object) {
                           object.SetSizeDelta({size, size});
                           BadgeIcon& badge = object.Add<BadgeIcon>();
                           for (Ref<Image>* layer : {&badge.backgroundImage, &badge.patternImage, &badge.iconImage}) {
                               (kit::Picture{.into = layer, .size = {size, size}} | kit::Fill()).Build(object);
                               (*layer)->Type = ImageType::Contain;
                           }
                           badge.Setup({});
                           if (into)
                               *into = badge;
                       }};
}

void BadgeIcon::Setup(const TeamBadge& badge)
{
    teamBadge = badge;
    const TeamBadgeRefConfig& art = TeamBadgeRefConfig::BuiltIn();
    backgroundImage->Picture = art.GetBackgroundSprite(badge.backgroundId);
    patternImage->Picture = art.GetPatternSprite(badge.patternId);
    iconImage->Picture = art.GetIconSprite(badge.iconId);
    iconImage->Tint = art.GetColor(badge.colorId);
}

} // namespace quorvel
