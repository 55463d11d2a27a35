/*
 * Builds one gift item, a picture with its count, and fills it in. BuildOnto runs once for an
 * object, while SetBoosterReward can be called again whenever the object is reused.
 */
#include "ui/screens/level_complete/ItemChapterReward.h"

#include "ui/kit/Kit.h"
#include "ui/screens/level_complete/ChapterRewardManager.h"

#include <fmt/format.h>

namespace quorvel {

void ItemChapterReward::BuildOnto(SceneObject& object)
{
    using namespace kit;
    auto& item = object.Add<ItemChapterReward>();
    // Lays picture and count side by side; the picture sits in a 132 by 132 holder.
    object.Add<LinearLayout>(LayoutOptions{.axis = Axis::Horizontal});
    (Stack(Picture{.into = &item.ImgBoosterReward}) | Size({132, 132})).Build(object);
    Text{.into = &item.TxtNumber, .style = theme::OneLine(theme::OnScenery(theme::TextSize::Title))}.Build(object);
}

void ItemChapterReward::SetBoosterReward(int number, RewardType boosterType)
{
    TxtNumber->SetText(fmt::format("+{}", number));
    CustomUtils::ImageUtils::SetSpriteAndNativeSize(ImgBoosterReward,
                                                    ChapterRewardManager::GetSpritePositionData(boosterType));
}

} // namespace quorvel
