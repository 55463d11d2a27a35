#pragma once

#include "ui/framework/Popup.h"
#include "ui/kit/Buttons.h"

#include <array>

namespace quorvel {

/// Asks for one to five stars. A pleased player is sent to the store and never asked again, any other to the help
/// desk. It is the popup queue's RateGame flow, which it ends however it is hidden.
class PopupRateGame : public Popup {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    void OnOkClick() override;
    void OnCancelClick() override;

    static void ShowPopupFromSetting();

private:
    static constexpr int StarCount = 5;

    void Init() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ParseData(const IPopupData& data) override {}

    kit::Piece Stars();
    void OnStarClick(int num);

    int CurrentRate = 0;
    /// The filled stars, over the empty ones.
    std::array<Ref<Image>, StarCount> BlackStar;
    Ref<Button> ButtonConfirm;
    Ref<SceneObject> helpButton;
    Ref<SceneObject> feedbackButton;
    PopupInfo popupInfo;
};

} // namespace quorvel
