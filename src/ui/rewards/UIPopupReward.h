#pragma once

#include "ui/rewards/ClaimPopup.h"

namespace quorvel {

enum class ERewardType {
    NONE,
    COIN,
    HINT,
    BULLEYE,
    /// A firecracker.
    ROCKET,
};

/// Pays one completed daily quest.
class UIPopupReward : public ClaimPopup {
public:
    void Build() override;
    void OpenView(const UIData& data) override;
    void OpenReward(ERewardType typeReward, int number, int indexQuest, Action callback);

private:
    void Grant(bool isWatchedAds, const Action& onCoinsPaid) override;
    std::optional<RewardedAd> Ad() const override { return QuestAd(); }
    bool IsDoubledBy(WatchAdsType watched) const override { return watched == QuestAd().type; }
    void OnDoubled() override { TrackQuestAdWatched(); }

    Ref<TextLabel> TxtTitle;
    Ref<Image> ImgReward;
    Ref<SceneObject> ImageReward;
    Ref<TextLabel> TextAmount;
    ERewardType rewardType = ERewardType::NONE;
    int numberReward = 0;
};

namespace UIWrapper {

/// Quests count from 0. `callBack` is where to mark the quest as collected.
void OpenUIPopupRewards(ERewardType type, int number, int indexQuest, Action callBack);

} // namespace UIWrapper

} // namespace quorvel
