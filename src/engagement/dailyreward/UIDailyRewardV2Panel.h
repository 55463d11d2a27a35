#pragma once

#include "engagement/dailyreward/DailyRewardCells.h"
#include "ui/framework/UIViewBase.h"
#include "ui/kit/Buttons.h"
#include "ui/kit/Controls.h"
#include "utils/math/MilestonePercent.h"

#include <array>

namespace quorvel {

namespace DailyRewardV2Configs {
class DailyRewardV2Config;
}

/// The calendar of the daily reward: the week's seven days, the gift bar, and Collect. Its manager opens it, fills
/// it, and closes it once the claim has played.
class UIDailyRewardV2Panel : public UIViewBase {
public:
    static constexpr int GiftCells = 8;

    void Build() override;
    void CloseView(bool isDestroy) override;

    void InitConfig(const DailyRewardV2Configs::DailyRewardV2Config& config);
    void AnimateEarnDay(int iDay, float oldDayPercent, float newDayPercent);
    void AnimateEarnGift(int iGift);
    void CloseAllGiftBubble(const UIDailyRewardV2PanelGift* except);

    void OnClickCollect();
    void OnClickInfo();

    /// For the tests: what the bar shows, and the cells.
    float GiftBarFill() const { return _giftBarValue->Fraction(); }
    const std::array<Ref<UIDailyRewardV2PanelDay>, 7>& Days() const { return _days; }
    std::vector<Ref<UIDailyRewardV2PanelGift>> ShownGifts() const;
    /// How much of the bar's glow and sparkles shows, 0 when they are away.
    float BarGlowShown() const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void SetBar(float dayPercent);

    std::array<Ref<UIDailyRewardV2PanelDay>, 7> _days;
    std::array<Ref<UIDailyRewardV2PanelGift>, GiftCells> _gifts;
    Ref<kit::PillButton> _collectButton;
    Ref<kit::RoundButton> _infoButton;
    Ref<kit::ProgressView> _giftBarValue;
    Ref<SceneObject> _giftBarValue2;
    Ref<SceneObject> _particle;
    Ref<SceneObject> _giftRow;
    CustomUtils::MilestonePercentEvaluator milestones;
    float barPercent = 0;
};

/// How the calendar works, in three pictures.
class UIDailyRewardV2Info : public UIViewBase {
public:
    void Build() override;
};

} // namespace quorvel
