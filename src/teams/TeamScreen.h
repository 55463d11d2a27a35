#pragma once

#include "ui/framework/UIViewBase.h"
#include "ui/kit/Kit.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace quorvel {

/// The coin counter at the top steps aside while a team screen shows, and comes back as the last of them goes, if it
/// showed when the first came: one screen may open as another closes, in either order.
struct CoinCounterAside {
    void Hide();
    void Restore();

    bool hid = false;
};

/// What the two team screens, the player's team and the teams to find or make, do alike when they close.
class TeamScreen : public UIViewBase {
public:
    /// Ends the team feature's popup flow, which a team screen holds, and then says that a team screen has closed to
    /// those who listened as it began to close.
    void CloseView(bool isDestroy) override;
    /// Closes for another screen that takes its place: the flow goes on.
    void CloseViewAndOpenOtherView(bool isDestroy);

protected:
    void ClosingAction();
    /// The screen's three tabs, each opening its own panel, with the help button of the team lesson beside them.
    static kit::Group TabsAndHelp(Ref<kit::TabBar>* into, std::vector<std::string> titles,
                                  std::array<std::function<void()>, 3> panels, std::function<void()> onHelp);
};

} // namespace quorvel
