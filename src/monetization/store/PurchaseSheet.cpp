/*
 * Shows the test purchase dialog and passes one yes or no back to whoever asked. Show keeps the
 * caller's callback, and both buttons lead to Answer, which closes the sheet and then calls it.
 */
#include "monetization/store/PurchaseSheet.h"

#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {

void PurchaseSheet::Build()
{
    using namespace kit;
    Compose(Dialog{.heading = "Sandbox Store", .onClose = [this] { Answer(false); }},
            Well(Heading{.into = &ProductName},
                 Text{.into = &Price, .style = theme::OneLine(theme::OnPaper(theme::TextSize::Title))}),
            Body{.text = "This is a test purchase. Nothing is charged, and no payment details are asked for."},
            kit::Button{.into = &BtnBuy, .name = "Buy", .text = "Buy", .onClick = [this] { Answer(true); }});
}

void PurchaseSheet::Show(const StoreProduct& product, std::function<void(bool)> answer)
{
    // A sheet left open by an earlier request is cancelled, so that every request is answered.
    if (pending)
        Answer(false);
    pending = std::move(answer);
    ProductName->SetText(product.Title);
    Price->SetText(product.Price);
    UIWrapper::OpenUI(UIType::PurchaseSheet);
}

void PurchaseSheet::Answer(bool confirmed)
{
    // Emptied before the callback runs, so a callback that calls Show again finds nothing pending
    // and its new request is not cancelled or overwritten.
    auto answer = std::exchange(pending, {});
    UIWrapper::CloseUI(UIType::PurchaseSheet);
    if (answer)
        answer(confirmed);
}

} // namespace quorvel
