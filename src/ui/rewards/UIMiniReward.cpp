/*
 * Builds a small tile with a reward's icon above its amount, and fills both from one entry.
 */
#include "ui/rewards/UIMiniReward.h"

#include "ui/kit/Kit.h"
#include "utils/graphics/ImageUtils.h"

namespace quorvel {

UIMiniReward& UIMiniReward::Build(SceneObject& object)
{
    auto& reward = object.SetSizeDelta({156, 180}).Add<UIMiniReward>();
    (kit::Stack(kit::Picture{.into = &reward.Icon}) | kit::At(Anchor::Top, {0, -66})).Build(object);
    (kit::Note{.into = &reward.Text} | kit::At(Anchor::Bottom, {0, 24})).Build(object);
    return reward;
}

// Returns the tile itself, so that building, filling and scaling can be written as one chain.
UIMiniReward& UIMiniReward::Init(const CustomUtils::RewardEntry& entry)
{
    CustomUtils::ImageUtils::SetTextureAndNativeSize(Icon, entry.t1);
    Text->SetText(entry.t2);
    return *this;
}

} // namespace quorvel
