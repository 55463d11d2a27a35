#pragma once

#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"

namespace quorvel {

/// Asks the player to accept notifications before the system is asked. Each answer ends the popup queue's entry that
/// showed it.
class UISoftPNPermission : public UIViewBase {
public:
    static void OpenUI();
    static Ref<UISoftPNPermission> GetUI();
    static void CloseUI();

    void Build() override;
    void OpenView(const UIData& data) override;
    /// Never destroys the screen.
    void CloseView(bool isDestroy) override;

private:
    void OnClickLater();
    void OnClickOK();

    Ref<kit::PillButton> btnCancel;
    Ref<kit::PillButton> btnOk;
    Ref<Image> board;
};

} // namespace quorvel
