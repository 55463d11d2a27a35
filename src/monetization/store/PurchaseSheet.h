#pragma once

#include "platform/Store.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"

#include <functional>

namespace quorvel {

class TextLabel;

/// The sandbox store's own sheet: it names the product and its price, says that nothing is charged, and answers once,
/// with Buy or with the close button.
class PurchaseSheet : public UIViewBase {
public:
    void Build() override;
    void Show(const StoreProduct& product, std::function<void(bool confirmed)> answer);

private:
    void Answer(bool confirmed);

    Ref<TextLabel> ProductName;
    Ref<TextLabel> Price;
    Ref<kit::PillButton> BtnBuy;
    std::function<void(bool)> pending;
};

} // namespace quorvel
