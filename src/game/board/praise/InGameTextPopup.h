#pragma once

#include "game/board/praise/HoorayMoment.h"

namespace quorvel {

/// Shows words of praise at its object's place, never two at once.
class InGameTextPopup : public Component {
public:
    /// Only the handlers that it has when it starts are ever run.
    Event<> OnCompleted;

    bool IsRunning() const;
    void ShowText();

private:
    void OnStart() override;

    Ref<HoorayMoment> hurrayMomentText;
};

} // namespace quorvel
