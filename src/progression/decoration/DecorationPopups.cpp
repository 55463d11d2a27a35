/*
 * Plays two decoration animations and opens the views that hold them. For a flight, the wrapper
 * opens the view and hands it to Init, which sets the start, finds the landing point and runs one
 * tween sequence that ends in the caller's callback. For the gift, OpenView stores the callback,
 * and the claim tap shrinks the card, flies the box and runs the callback last. The sequence steps
 * hold a Ref to their view and test it before touching the view, which may be gone by then.
 */
#include "progression/decoration/DecorationPopups.h"

#include "engine/motion/Tween.h"
#include "game/ports/SoundPort.h"
#include "progression/decoration/DecorationManager.h"
#include "progression/decoration/UIDecoration.h"
#include "progression/decoration/UIPopupConfirmDecor.h"
#include "theme/Sprites.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"

namespace quorvel {
namespace {

constexpr Color BgBlackColor = Color::FromRgb(0).WithAlpha(0.8f);
/// All but clear: the veil still takes every tap while the picture flies.
constexpr Color BgInviColor = Color::FromRgb(0).WithAlpha(0.0039f);
constexpr Vec2 ItemSize{288, 288};

} // namespace

// The flight.

void UIPopupDecorEffect::Build()
{
    using namespace kit;
    using namespace theme;
    Compose(Screen{}, kit::Veil{.into = &ImgBg, .color = BgBlackColor},
            Picture{.sprite = Art::Glow(), .size = {720, 720}} | Into(&ObjGlow) | At(Anchor::Center),
            Stack(Picture{.into = &ImgItem, .size = ItemSize},
                  Text{.into = &TxtW, .text = "W", .style = OneLine(OnPaper(TextSize::Title))}) |
                Size(ItemSize) | Named("FlyingItem") | At(Anchor::Center));
}

void UIPopupDecorEffect::Init(const Sprite& image, int typeIndex, Action callback, int tileId)
{
    // A finished flight leaves the veil almost clear and the glow hidden, so both are put back
    // before a new one starts.
    ImgBg->Tint = BgBlackColor;
    ObjGlow->SetActive(true);
    // The parent stack is what moves and scales, so that picture and letter travel as one.
    SceneObject& item = *ImgItem->Object().Parent();
    // From where the purchase popup shows the item, when it is there.
    if (const Ref<UIPopupConfirmDecor> confirm = UIWrapper::GetUI<UIPopupConfirmDecor>(UIType::UIPopupConfirmDecor)) {
        item.SetPosition(confirm->ImgIcon->Object().Position());
        ObjGlow->SetPosition(confirm->ImgIcon->Object().Position());
    }
    ImgItem->Picture = image;
    ImgItem->Type = typeIndex == int(DecorGroup::Background) ? ImageType::Cover : ImageType::Simple;
    // The flight ends at scale 0, so the size is set anew: 288 units at 1.5 show as 432.
    item.SetLocalScale(1.5f);
    TxtW->Object().SetActive(tileId >= 0);
    if (const Ref<DecorationManager> decoration = DecorationManager::Instance(); decoration && tileId >= 0)
        TxtW->Tint = decoration->GetColorTextCurrentTile(tileId);

    // Without the decoration screen the landing stays the item's own position, and the item
    // shrinks where it is.
    Vec2 landing = item.Position();
    if (const Ref<UIDecoration> screen = UIWrapper::GetUI<UIDecoration>(UIType::DecorationUI))
        landing = screen->LandingPoint(typeIndex);
    const Ref<UIPopupDecorEffect> self(*this);
    // The first move goes to where the item already is, which makes it a hold of 0.75 s. Move and
    // shrink then share 0.5 s, so the callback comes after 1.25 s.
    Tweens::NewSequence(*this)
        .Append(Tweens::Move(item, item.Position(), 0.75f))
        .AppendCallback([self] {
            if (!self)
                return;
            self->ImgBg->Tint = BgInviColor;
            self->ObjGlow->SetActive(false);
        })
        .Append(Tweens::Move(item, landing, 0.5f))
        .Join(Tweens::Scale(item, 0, 0.5f))
        .AppendCallback([self, callback = std::move(callback)] {
            // Runs even when the view is gone, since the caller waits for it. The captured
            // callback is const inside this lambda, hence the copy.
            Run(Action(callback));
            if (self)
                self->CloseView(false);
        });
}

void UIWrapper::OpenPopupDecorEffect(const Sprite& image, Action callback, int tileId, int typeIndex)
{
    // When no view opens, the callback runs at once, so the caller's flow goes on without the
    // flight.
    if (const Ref<UIPopupDecorEffect> effect = OpenUI<UIPopupDecorEffect>(UIType::UIPopupDecorEffect))
        effect->Init(image, typeIndex, std::move(callback), tileId);
    else
        Run(Action(callback));
}

// The gift.

void UIDecorationFreeGift::Build()
{
    using namespace kit;
    using namespace theme;
    Ref<Image> card;
    Compose(Dialog{.heading = "A GIFT FOR YOU", .card = &card},
            Picture{.sprite = Art::GiftBox(GiftColor::Berry), .size = {360, 360}},
            Body{.text = "Open it to dress up your board with a new background and tile!"},
            kit::Button{
                .into = &BtnClaim, .name = "Collect", .text = "Open", .onClick = [this] { OnBtnClaimGiftClick(); }});
    // Compose has filled `card` by now; before it the Ref is empty.
    TransPanel = card->Object();
    // Built under the view rather than in the card, so it keeps its size when the card shrinks to
    // 0.
    ObjGift = Picture{.sprite = Art::GiftBox(GiftColor::Berry), .size = {240, 240}}.Build(Object());
    ObjGift->SetActive(false);
}

void UIDecorationFreeGift::OpenView(const UIData& data)
{
    UIViewBase::OpenView(data);
    callback = ParamOr<Action>(data, 0, Action{});
    BtnClaim->SetInteractable(true);
}

void UIDecorationFreeGift::OnBtnClaimGiftClick()
{
    // A second tap during the animation stops here, so the callback can't be run twice by one
    // opening.
    if (!BtnClaim->IsInteractable())
        return;
    BtnClaim->SetInteractable(false);
    Sound().PlaySfxCollectCoin();
    TransPanel->SetLocalScale(1);
    const Ref<UIDecorationFreeGift> self(*this);
    Tweens::NewSequence(*this)
        .Append(Tweens::Scale(*TransPanel, 0, 0.3f))
        .AppendCallback([self] {
            if (!self)
                return;
            self->TransPanel->SetActive(false);
            self->ObjGift->SetActive(true);
        })
        .AppendInterval(0.75f)
        .Append(Tweens::Move(*ObjGift, UIButtonDecoration::GetBtnDecorPosition(), 0.5f))
        .Join(Tweens::Scale(*ObjGift, 0, 0.5f))
        .AppendCallback([self] {
            if (!self)
                return;
            // Taken out first, because DestroyNow ends the view that owns the callback.
            Action done = std::move(self->callback);
            self->Object().DestroyNow();
            Run(done);
        });
}

void UIWrapper::OpenDecorFreeGift(Action callback)
{
    // The callback must stay at index 0 and be an Action: OpenView reads it by that place and
    // type.
    OpenUI(UIType::DecorFreeGift, std::vector<std::any>{std::move(callback)});
}

} // namespace quorvel
