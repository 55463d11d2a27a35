/*
 * Presents the running decoration sale in a dialog and counts down to its end. OpenView fills the
 * dialog from DecorationManager, and ShowTime then refreshes the time about once a second and
 * closes the popup when none is left. Each way out ends in OnDisabled, which gives up the popup's
 * turn in the queue. The store button also opens the decoration screen.
 */
#include "progression/decoration/UIDecorSalePopUp.h"

#include "game/hubs/GameEvents.h"
#include "game/ports/SoundPort.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/UIDecoration.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/kit/Kit.h"
#include "utils/dates/TimeFormats.h"
#include "utils/timing/PerformanceUtils.h"

#include <fmt/format.h>

#include <cmath>

namespace quorvel {
namespace {

constexpr Vec2 PictureSize{900, 504};
// Half of this size is also the tag's inset from the corner, in both Build and OpenView.
constexpr Vec2 TagSize{240, 240};

Ref<DecorationManager> Decoration()
{
    return DecorationManager::Instance();
}

} // namespace

void UIDecorSalePopUp::Build()
{
    using namespace kit;
    using namespace theme;
    Compose(Dialog{.title = &TitleText, .onClose = [this] { OnClickClose(); }, .closeButton = &buttonClose},
            Stack(Picture{.into = &PanelImage, .size = PictureSize},
                  Stack(Surface{.shape = Disc(), .color = Berry},
                        Text{.into = &SaleText, .style = OneLine(OnScenery(TextSize::Title))}) |
                      Size(TagSize) | Into(&SaleTextParent) | At(Anchor::TopRight, {-TagSize.x / 2, -TagSize.y / 2})) |
                Size(PictureSize),
            Body{.into = &DescriptionText},
            Text{.into = &textCountdown, .style = OneLine(OnPaper(TextSize::Small, Berry))},
            kit::Button{.into = &buttonStore, .name = "DecorSaleStore", .text = "Go to store", .onClick = [this] {
                            OnClickStore();
                        }});
    PanelImage->Type = ImageType::Cover;
}

void UIDecorSalePopUp::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    const Ref<DecorationManager> decoration = Decoration();
    // Without a manager the dialog keeps the content it had, and OnUpdate closes it through
    // ShowTime.
    if (!decoration)
        return;
    PanelImage->Picture = decoration->GetCurrentEventTexture(DecorSaleAsset::popup);
    // A sale of 53 % reads 53 %: the fraction is stored in single precision, just under it.
    SaleText->SetText(fmt::format("{}%", std::lround(decoration->GetMaxSale() * 100)));
    // Title and description are escaped, so that signs of markup in a sale's texts show as plain
    // characters.
    TitleText->SetText(EscapeMarkup(decoration->GetTitle()));
    DescriptionText->SetText(EscapeMarkup(decoration->GetDescription()));
    // The sale's offset is added to the resting place of (-120, -120): an offset of (10, 0) gives
    // (-110, -120). Setting it afresh keeps offsets from adding up over several openings.
    SaleTextParent->SetAnchoredPosition(Vec2{-TagSize.x / 2, -TagSize.y / 2} + decoration->GetSaleTagPosition());
    // The modifier is added to 1, so 0 keeps the size and 0.2 gives 1.2.
    const float scale = 1 + decoration->GetSaleTagScaleModifier();
    SaleTextParent->SetLocalScale(scale);
    buttonStore->SetInteractable(true);
    countdown = 0;
    ShowTime();
}

void UIDecorSalePopUp::ShowTime()
{
    const Ref<DecorationManager> decoration = Decoration();
    const TimeSpan left = decoration ? decoration->GetTimeLeft() : TimeSpan{};
    textCountdown->SetText("Ends in " + TimeFormats::Full(left));
    // OpenView comes through here too, so a sale that has just ended closes its popup at once.
    if (left.Ticks <= 0)
        CloseView(false);
}

void UIDecorSalePopUp::OnUpdate()
{
    if (CustomUtils::PerformanceUtils::IsCanUpdate1Second(countdown))
        ShowTime();
}

void UIDecorSalePopUp::OnDisabled()
{
    UIViewBase::OnDisabled();
    // However the popup goes (a button, the back key, or the sale running out), it ends its own turn in the queue and
    // no other.
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::DecorSalePopup);
}

void UIDecorSalePopUp::OnClickStore()
{
    if (!buttonStore->IsInteractable())
        return;
    // Blocks a second press while the popup closes; OpenView makes the button pressable again.
    buttonStore->SetInteractable(false);
    Sound().PlaySfxButton();
    GameE().ButtonTap("btn_decorsale_store");
    CloseView(false);
    // The first argument opens the store tab and not the tutorial's collection; the second tells
    // the manager that the visit came from this popup.
    UIWrapper::OpenDecoration(false, true);
}

void UIDecorSalePopUp::OnClickClose()
{
    GameE().ButtonTap("btn_decorsale_close");
    CloseView(false);
}

} // namespace quorvel
