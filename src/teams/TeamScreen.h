#pragma once

#include "ui/framework/UIViewBase.h"

namespace quorvel {

/// What the two team screens, the player's team and the teams to find or make, do alike when they close.
class TeamScreen : public UIViewBase {
public:
    /// Ends the team feature's popup flow, which a team screen holds, and says that a team screen has closed.
    void CloseView(bool isDestroy) override;
    /// Closes for another screen that takes its place: the flow goes on.
    void CloseViewAndOpenOtherView(bool isDestroy);

protected:
    void ClosingAction();
};

} // namespace quorvel
