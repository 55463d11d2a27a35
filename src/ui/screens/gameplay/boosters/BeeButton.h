#pragma once

#include "engine/scene/Component.h"
#include "ui/kit/Texts.h"

namespace quorvel {

class Button;
class UITimer;

/// The player's bees: their number or the free period's countdown, else the level that unlocks them or a way to more.
/// It is hidden until one of its two set-ups shows it.
class BeeButton : public Component {
public:
    /// The widget, as large as a round button: `BeeButton::Piece(&BtnBee) | kit::At(...)`.
    static kit::Piece Piece(kit::Out<BeeButton> into);

    /// Shows whatever there is to say about bees, from now on.
    void SetupBeeButtonGameover();
    /// Shows only while a free period runs, from now on.
    void SetupBeeButtonMainMenu();

private:
    void Build();
    void OnCreated() override;
    void HandleAddMoreClick() const;
    void Refresh();

    Ref<SceneObject> ObjLevel49;
    Ref<SceneObject> ObjAddMore;
    Ref<SceneObject> ObjNumberFree;
    Ref<Button> BtnAddMore;
    Ref<kit::TagView> TxtNumberFree;
    Ref<SceneObject> IconInfinite;
    Ref<UITimer> UITimerIns;
    bool showsPeriodOnly = false;
};

} // namespace quorvel
