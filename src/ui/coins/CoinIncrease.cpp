/*
 * Animates the number in a label: the setters choose a target, and OnUpdate moves curFloat towards
 * it and rounds it into cur for display. The count is over once cur equals target.
 */
#include "ui/coins/CoinIncrease.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/profile/UserProfile.h"

#include <fmt/format.h>

namespace quorvel {

void CoinIncrease::SetValueInstant(int value)
{
    curFloat = cur = target = value;
    Show();
}

void CoinIncrease::SetValue(int value, float time)
{
    SetValueInstant(0);
    CountTo(value, time);
}

void CoinIncrease::ChangeValue(int value, float time)
{
    // Also when it shows that value just now: it may be on its way to another.
    if (value == cur)
        SetValueInstant(value);
    else
        CountTo(value, time);
}

// Skips a balance that it is already counting to, since starting again with each coin would keep
// resetting the clock.
void CoinIncrease::OnCoinHit()
{
    const auto profile = UserProfile::Instance();
    if (profile && profile->Coin() != cur && profile->Coin() != target)
        CountTo(profile->Coin(), 1.25f);
}

void CoinIncrease::CountTo(int value, float time)
{
    target = value;
    startValue = curFloat;
    timeCounter = 0;
    targetTime = time;
}

void CoinIncrease::OnUpdate()
{
    if (!IsActive())
        return Zoom(std::max(1.f, curScale - Time::Delta()));

    timeCounter += Time::Delta();
    // A time of 0 lands on the target at once, without reaching the division.
    curFloat =
        timeCounter >= targetTime ? target : Lerp<double>(startValue, target, SmoothStep(timeCounter / targetTime));
    // A count from 0 to 10 ends just past 9.5, which rounds to 10; curFloat then snaps to 10, so
    // the next count starts exactly there.
    cur = RoundToInt(curFloat);
    if (cur == target)
        curFloat = target;
    Zoom(Lerp(curScale, 1.5f, Time::Delta() / 2));
    Show();
}

void CoinIncrease::Zoom(float scale)
{
    if (UseZoom)
        Object().SetLocalScale(curScale = scale);
}

void CoinIncrease::Show()
{
    Object().Get<TextLabel>()->SetText(fmt::format("{}{}", UsePlus ? "+" : "", cur));
}

} // namespace quorvel
