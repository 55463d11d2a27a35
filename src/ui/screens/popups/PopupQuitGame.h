/*
 * Declares the quit question, whose texts are fixed and need no popup data.
 */
#pragma once

#include "ui/framework/Popup.h"

namespace quorvel {

class PopupQuitGame : public Popup {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

private:
    void ParseData(const IPopupData& data) override {}
};

} // namespace quorvel
