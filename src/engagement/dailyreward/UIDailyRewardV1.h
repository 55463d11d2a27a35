#pragma once

#include "engagement/dailyreward/DailyRewardPopup.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Routine.h"
#include "engine/text/TextLabel.h"
#include "ui/rewards/UIPopupReward.h"

#include <array>

namespace quorvel {

class RewardBox;

/// The older daily reward, shown instead of the calendar where the configuration asks for it: the player picks one of
/// three boxes and gets one reward drawn at random. Only the claim date moves; hiding it ends the daily reward's flow.
class UIDailyRewardV1 : public DailyRewardPopup {
public:
    struct Drawn {
        ERewardType rewardType = ERewardType::NONE;
        int amount = 0;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    /// What a roll of 0 to 99 gives: coins mostly, now and then a booster.
    static Drawn RewardForRoll(int roll);

    void Build() override;

    Routine OpenReward(int iGiftBox);
    void ClaimReward();
    void OnCancelClick();
    void RandomReward();

    /// For the tests: what was drawn.
    Drawn Reward() const { return {rewardType, amount}; }

private:
    void OnEnabled() override;
    void Arrive();

    std::array<Ref<RewardBox>, 3> RewardBoxs;
    Ref<SceneObject> Middle;
    Ref<SceneObject> PickDailyReward_Text;
    Ref<SceneObject> Congratulation_Text;
    Ref<SceneObject> Connlect_Button;
    Ref<SceneObject> RewardShown;
    Ref<SceneObject> AmountRow;
    Ref<SceneObject> PickHint;
    Ref<Image> imageRewardSmall;
    Ref<Image> imageReward;
    Ref<TextLabel> Text_Amount;
    bool isOpening = false;
    ERewardType rewardType = ERewardType::NONE;
    int amount = 0;
};

} // namespace quorvel
