#pragma once

#include "ui/framework/UIViewBase.h"

#include <array>
#include <string>

namespace quorvel {

class TextLabel;

/// The short break before an ad-break interstitial: the coins it will pay and a tip for the pause. When its animation
/// has run, it hides and runs its callback.
class PopupAdsBreakLoading : public UIViewBase {
public:
    static constexpr float Seconds = 2.5F;
    static constexpr std::array<const char*, 3> bonusContent{"Drink water", "Stretch your shoulder", "Do a sit-up"};

    void Build() override;
    void Show(int value, Action callback);

private:
    Routine PlayAdsBreakLoading();

    Ref<TextLabel> ValuaTxt;
    Ref<TextLabel> ContentTxt;
    Action adsBreakCallback;
    RoutineHandle animation;
};

namespace UIWrapper {
/// Opens the break with its coins; `callback` runs once, when it ends.
void OpenAdsBreakLoading(int value, Action callback);
} // namespace UIWrapper

} // namespace quorvel
