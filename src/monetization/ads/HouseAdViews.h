#pragma once

#include "platform/local/HouseAds.h"
#include "ui/framework/UIViewBase.h"

namespace quorvel {

class TextLabel;
class Image;
namespace kit {
class PillButton;
class TagView;
} // namespace kit

/// A full-screen house ad: a card about one of the game's own features, a count-down, and a close button. An
/// interstitial can be closed once its count-down has run; a rewarded one at any time, but it pays only when its
/// count-down has run to its end.
class HouseAdCard : public UIViewBase {
public:
    void Build() override;
    void Show(const HouseAdScreen::Card& card, std::function<void(bool watchedToEnd)> closed);

private:
    Routine CountDown(int seconds);
    void Close();

    Ref<TextLabel> Title;
    Ref<TextLabel> Message;
    Ref<Image> Icon;
    Ref<kit::TagView> Countdown;
    Ref<kit::PillButton> CloseButton;
    AdFormat format = AdFormat::Interstitial;
    bool watchedToEnd = false;
    std::function<void(bool)> onClosed;
    RoutineHandle countDown;
    int shown = 0;
};

/// The house banner: a strip in the bottom 7 % of the screen, which every screen leaves free. It takes the size and
/// place the network gives it, kept inside that strip.
class HouseAdBanner : public UIViewBase {
public:
    void Build() override;
    /// The network's rectangle, in pixels from the screen's bottom left. The banner's top edge, as it is drawn, is
    /// handed on to the screen's metrics.
    void Place(const Rect& pixels);
    /// Where the card sits in the view, in canvas units: its centre from the view's bottom centre, and its size.
    static Rect FitToStrip(const Rect& pixels, Rect safeArea, float viewWidth);

private:
    Ref<SceneObject> Card;
    Ref<Image> Icon;
};

/// Draws the house ads with the views above.
class HouseAdPresenter : public HouseAdScreen {
public:
    bool OpenCard(const Card& card, std::function<void(bool watchedToEnd)> closed) override;
    void SetBanner(bool visible) override;
    void PlaceBanner(const Rect& pixels) override;

private:
    std::optional<Rect> placed;
};

} // namespace quorvel
