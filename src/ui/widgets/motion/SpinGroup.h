#pragma once

#include "engine/text/TextLabel.h"

#include <array>

namespace quorvel {

/// A reel of digits that spins up, runs, slows down and settles. Three labels take turns at showing the digits.
class SpinGroup : public Component {
public:
    enum class State { INACTIVE, RAMP_UP, MIDDLE, RAMP_DOWN, END_CLAIM };

    /// From the top down.
    explicit SpinGroup(const std::array<Ref<TextLabel>, 3>& labels);

    /// Spins for about `time` seconds, from 0 to the digit `target - startNum`.
    void Spin(int startNum, int target, float time);
    /// Shakes in place, first toward `direction` (1 or -1), unless it is already moving.
    void Vibrate(float direction);
    /// Puts 0 in the middle.
    void ResetNumber();

    bool IsActive() const { return curState != State::INACTIVE; }
    State CurState() const { return curState; }

    float SlotLength = 120;
    /// Units a second, at full speed.
    float MoveSpeed = 2400;
    float RampUpTime = 0.3f;
    float RampDownTime = 0.5f;

    float VibrateTime = 1.5f;
    float CycleTime = 0.15f;
    float Delta = 20;

private:
    struct Slot {
        Ref<TextLabel> label;
        int digit = 0;
        float y = 0;
    };

    void OnCreated() override { ResetNumber(); }

    Routine RunSpin(float middleTime);
    Routine RunVibration(float direction);
    /// Calls `step` with the seconds gone, in each frame until `seconds` have.
    Routine During(State state, float seconds, std::function<void(float)> step);
    void MoveAll(float distance);
    void ShowSlots(float offset = 0);

    std::array<Slot, 3> slots;
    State curState = State::INACTIVE;
    float remainLen = 0;
    RoutineHandle motion;
};

} // namespace quorvel
