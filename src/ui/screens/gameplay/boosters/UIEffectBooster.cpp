/*
 * One flag drives the whole switch: each call flips it and pushes it to the listed objects, the
 * canvases' hit testing, the booster itself and the other boosters, so a second call undoes the
 * first.
 */
#include "ui/screens/gameplay/boosters/UIEffectBooster.h"

#include "ui/coins/CoinDisplayState.h"

namespace quorvel {

void UIEffectBooster::OnUseBoosterClick()
{
    isUseBooster = !isUseBooster;
    for (const auto& object : ListObjectUseBooster)
        object->SetActive(isUseBooster);
    for (const auto& object : ListObjectNotUseBooster)
        object->SetActive(!isUseBooster);
    booster->SetInUse(isUseBooster);

    UIWrapper::GetCoinDisplayState()->RaycastCoinSate->HitTest = !isUseBooster;
    for (const auto& canvas : ListGraphicRaycastDisable)
        canvas->HitTest = !isUseBooster;
    for (const auto& other : ListBoosterUnavailable)
        other->SetAvailable(!isUseBooster);
}

} // namespace quorvel
