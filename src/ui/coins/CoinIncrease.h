#pragma once

#include "engine/text/TextLabel.h"

namespace quorvel {

/// Counts the number in its object's label up or down, easing in and out.
class CoinIncrease : public Component {
public:
    void SetValueInstant(int value);
    /// Counts up from 0.
    void SetValue(int value, float time);
    /// Counts on from what is shown.
    void ChangeValue(int value, float time);
    void IncreaseValue(int delta, float time) { CountTo(target + delta, time); }
    /// A coin has hit the label: it catches up with the player's balance.
    void OnCoinHit();

    bool IsActive() const { return cur != target; }
    int Cur() const { return cur; }
    int Target() const { return target; }

    bool UsePlus = true;
    /// Swells while it counts.
    bool UseZoom = false;

private:
    void OnUpdate() override;
    void CountTo(int value, float time);
    void Zoom(float scale);
    void Show();

    int cur = 0;
    int target = 0;
    double curFloat = 0;
    double startValue = 0;
    float timeCounter = 0;
    float targetTime = 0;
    float curScale = 1;
};

} // namespace quorvel
