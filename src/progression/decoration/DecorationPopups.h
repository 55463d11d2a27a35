#pragma once

#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"

namespace quorvel {

/// Flies an item's picture from the purchase popup to where it shows on the decoration screen, then runs what was
/// waiting for it.
class UIPopupDecorEffect : public UIViewBase {
public:
    void Build() override;

    using UIViewBase::Init;
    /// `typeIndex` is the group the item lands on, or any other number for the collection's tab; a `tileId` of 0 or
    /// more letters the picture as that tile.
    void Init(const Sprite& image, int typeIndex, Action callback, int tileId);

    Ref<Image> ImgBg;
    Ref<SceneObject> ObjGlow;
    Ref<Image> ImgItem;
    Ref<TextLabel> TxtW;
};

/// The first decoration gift, which leads into the decoration tutorial.
class UIDecorationFreeGift : public UIViewBase {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    void OnBtnClaimGiftClick();

    Ref<SceneObject> TransPanel;
    Ref<SceneObject> ObjGift;
    Ref<kit::PillButton> BtnClaim;

private:
    Action callback;
};

namespace UIWrapper {
void OpenPopupDecorEffect(const Sprite& image, Action callback, int tileId, int typeIndex);
/// Opens the gift; `callback` runs once it has been claimed and has flown to the decoration button.
void OpenDecorFreeGift(Action callback);
} // namespace UIWrapper

} // namespace quorvel
