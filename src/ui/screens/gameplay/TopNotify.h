#pragma once

#include "engine/graphics/Sprite.h"
#include "engine/motion/Routine.h"
#include "game/ports/ViewsPort.h"
#include "ui/framework/UIViewBase.h"

namespace quorvel {

class Animator;
class Image;
class TextLabel;

/// A short notice that slides in over the top of the gameplay screen, and out again.
class TopNotify : public UIViewBase {
public:
    void Build() override;
    void CloseView(bool isDestroy) override;

    /// Open the view first. `callback` is for the ad break, and runs once its countdown and the swipe have ended; no
    /// other notice interrupts that countdown.
    void ShowTopNotify(NotifContent notifyContent, Action callback = {});

private:
    void Slide(const char* state, const Sprite& icon);
    Routine CountDown();
    void FinishTopNotifyAdsBreak();
    Routine AwaitSwipe();

    Ref<Animator> AnimatorTopNotify;
    Ref<TextLabel> TxtNotify;
    Ref<Image> ImgIcon;
    std::array<Sprite, 2> IconSpr;
    Action adsBreakCallback;
    bool isAnnouncingAds = false;
    RoutineHandle countdown;
    RoutineHandle swipeWait;
};

namespace UIWrapper {

Ref<TopNotify> GetTopNotify();
/// Opens the view with that notice.
void ShowTopNotify(NotifContent content, Action callback = {});

} // namespace UIWrapper

} // namespace quorvel
