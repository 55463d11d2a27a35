#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"

namespace quorvel {

/// Announces a decoration sale, once an occurrence, with its picture, its largest cut and the time it has left.
class UIDecorSalePopUp : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;

    void OnClickStore();
    void OnClickClose();

    Ref<kit::PillButton> buttonStore;
    Ref<kit::RoundButton> buttonClose;
    Ref<TextLabel> textCountdown;
    Ref<Image> PanelImage;
    Ref<SceneObject> SaleTextParent;
    Ref<TextLabel> SaleText;
    Ref<TextLabel> TitleText;
    Ref<TextLabel> DescriptionText;

private:
    void OnUpdate() override;
    void OnDisabled() override;
    void ShowTime();

    float countdown = 0;
};

} // namespace quorvel
