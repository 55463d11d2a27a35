/*
 * Moves three labelled cells downward and reuses the one that leaves the bottom at the top, with a
 * digit three higher. Spin works out the whole distance in advance, and RunSpin covers it in
 * phases, with remainLen holding what is left. The last phase removes the error that frame steps
 * leave. One routine handle serves both spinning and shaking.
 */
#include "ui/widgets/motion/SpinGroup.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace quorvel {

SpinGroup::SpinGroup(const std::array<Ref<TextLabel>, 3>& labels) : slots{{{labels[0]}, {labels[1]}, {labels[2]}}} {}

// Digits grow upward, because the cells move down and the next digit must come from above.
void SpinGroup::ResetNumber()
{
    slots[0] = {slots[0].label, 1, SlotLength};
    slots[1] = {slots[1].label, 0, 0};
    slots[2] = {slots[2].label, 9, -SlotLength};
    ShowSlots();
}

void SpinGroup::Spin(int startNum, int target, float time)
{
    const float turn = 10 * SlotLength;
    // Speed changes evenly in a ramp, so it covers half of what full speed would: 2400 * 0.8 / 2 =
    // 960 units by default.
    const float ramps = MoveSpeed * (RampUpTime + RampDownTime) / 2;
    float middle = SlotLength * static_cast<float>(target - startNum) - ramps;
    if (middle < 0)
        middle += turn;
    // Whole turns do not change the final digit. By default, for digit 7 and 2 seconds: 840 - 960
    // + 1200 + 4 * 1200 = 5880, and with the ramps 6840, which is 57 cells.
    middle += turn * static_cast<float>(RoundToInt(time * MoveSpeed / turn));

    ResetNumber();
    remainLen = middle + ramps;
    // Two routines at once would both move the slots.
    motion.Stop();
    motion = StartRoutine(RunSpin(middle / MoveSpeed));
}

// With the default SlotLength the brake is 1 while 80 units or more remain, 0.5 at 20, and 0 at 40
// past the digit.
Routine SpinGroup::RunSpin(float middleTime)
{
    const auto moveAt = [this](float fractionOfFullSpeed) {
        MoveAll(MoveSpeed * Clamp01(fractionOfFullSpeed) * Time::Delta());
    };
    // In its last cell the reel brakes, so that it cannot run far past the digit.
    const auto brake = [this] { return Clamp01((remainLen + SlotLength / 2 - 20) / SlotLength); };

    co_await During(State::RAMP_UP, RampUpTime, [&](float gone) { moveAt(gone / RampUpTime); });
    co_await During(State::MIDDLE, middleTime, [&](float) { moveAt(brake()); });
    co_await During(State::RAMP_DOWN, RampDownTime, [&](float gone) { moveAt((1 - gone / RampDownTime) * brake()); });

    const float rest = remainLen;
    // Each step moves by the difference between what is left and what should be left, so an
    // overshoot, where `rest` is negative, is drawn back up.
    co_await During(State::END_CLAIM, 1, [&](float gone) { MoveAll(remainLen - rest * (1 - SmoothStep(gone))); });
    curState = State::INACTIVE;
}

Routine SpinGroup::During(State state, float seconds, std::function<void(float)> step)
{
    curState = state;
    float gone = 0;
    while (gone < seconds) {
        // Waits before the first step, so a phase of zero seconds makes none. The last step may
        // get more than `seconds`, which is why the speed and the fade are clamped.
        co_await NextFrame{};
        gone += Time::Delta();
        step(gone);
    }
}

void SpinGroup::MoveAll(float distance)
{
    remainLen -= distance;
    for (Slot& slot : slots) {
        slot.y -= distance;
        const int wraps = slot.y <= -SlotLength ? 1 : slot.y >= 2 * SlotLength ? -1 : 0;
        slot.y += 3 * SlotLength * static_cast<float>(wraps);
        // A 9 that drops out below comes back as 2, above the 1. Adding 10 keeps the remainder
        // from going negative when a cell wraps the other way.
        slot.digit = (slot.digit + 3 * wraps + 10) % 10;
    }
    ShowSlots();
}

void SpinGroup::Vibrate(float direction)
{
    if (!motion)
        motion = StartRoutine(RunVibration(direction));
}

Routine SpinGroup::RunVibration(float direction)
{
    // The state stays INACTIVE, so IsActive is false during a shake.
    co_await During(State::INACTIVE, VibrateTime, [&](float gone) {
        // A triangle wave from -0.5 to 0.5 that sets off from 0.
        const float phase = std::abs(std::remainder(0.5f + direction * gone / CycleTime, 2.f));
        // Only the drawn offset changes, not the slots' own y, and the fade reaches 0 at the end,
        // so the cells finish where they were. By default the first peak is about 9.5 units, after
        // 0.075 seconds.
        ShowSlots((phase - 0.5f) * Delta * Clamp01(1 - gone / VibrateTime));
    });
}

void SpinGroup::ShowSlots(float offset)
{
    for (const Slot& slot : slots) {
        slot.label->SetText(std::to_string(slot.digit));
        SceneObject& cell = slot.label->Object();
        cell.SetLocalPosition({cell.LocalPosition().x, slot.y + offset});
    }
}

} // namespace quorvel
