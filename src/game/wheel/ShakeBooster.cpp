/*
 * Counts the time since the last press and, once it passes IdleSeconds, has the gameplay screen
 * shake one booster's button and starts counting again. Free boosters are suggested first, in a
 * fixed order.
 */
#include "game/wheel/ShakeBooster.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ports/GameplayScreenPort.h"
#include "game/profile/UserProfile.h"

namespace quorvel {
namespace {

constexpr float IdleSeconds = 60;

ItemType BoosterToSuggest(UserProfile& profile)
{
    if (profile.NumberHintFree() > 0)
        return ItemType::HINT;
    if (profile.NumberFirecrackFree() > 0)
        return ItemType::FIRECRACK;
    if (profile.NumberBulleyesFree() > 0)
        return ItemType::BULLEYES;
    // Without a free booster the choice is random, and HINT comes up more often.
    return Random().Range(0, 3) == 0 ? ItemType::FIRECRACK : ItemType::HINT;
}

} // namespace

void ShakeBooster::OnUpdate()
{
    if (Pointer::WentDown())
        countTime = 0;
    countTime += Time::Delta();
    if (countTime <= IdleSeconds)
        return;
    countTime = 0;
    Port<GameplayScreenPort>().ShakeBoosterButton(BoosterToSuggest(*UserProfile::Instance()));
}

} // namespace quorvel
