#pragma once

#include "engine/widgets/Button.h"

namespace quorvel {

/// A button that flips a flag.
class Toggle : public Button {
public:
    /// Only when the flag changes, by a tap or by SetOn.
    Event<bool> OnValueChanged;

    bool IsOn() const;
    void SetOn(bool on);

protected:
    void Act() override;

private:
    bool isOn = false;
};

} // namespace quorvel
