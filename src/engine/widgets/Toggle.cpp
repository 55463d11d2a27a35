/*
 * Flips its flag on a click before the base class raises OnClick, so click handlers already see
 * the new state.
 */
#include "engine/widgets/Toggle.h"

namespace quorvel {

bool Toggle::IsOn() const
{
    return isOn;
}

void Toggle::SetOn(bool on)
{
    if (std::exchange(isOn, on) != on)
        OnValueChanged(on);
}

void Toggle::Act()
{
    SetOn(!isOn);
    Button::Act();
}

} // namespace quorvel
