#pragma once

#include "ui/rewards/ClaimPopup.h"
#include "ui/rewards/Reward.h"

#include <array>
#include <string>
#include <vector>

namespace quorvel {

class UIItemReward;
struct ShopItemData;

/// The general reward popup. By its source, it either only shows what the opener has granted, or has it claimed.
class UIPopupRewardAllGame : public ClaimPopup {
public:
    using NamedRewards = std::vector<std::pair<std::string, int>>;

    /// Grants one reward and tells analytics. Flying coins are added as the first arrives, and the action is only
    /// for them.
    static void AddItemToUserDataAndTracking(RewardType rewardType, int numberReward, const std::string& trackingName,
                                             bool flyCoin = false, Vec2 startCoinFlyPosition = {},
                                             Action actionWhenFlyCoinComplete = {});
    /// Grants rewards by their names in configuration texts. An unknown name is logged and skipped.
    static void ProceedRewardsDictToUserProfile(const NamedRewards& rewards,
                                                const std::string& earn_virtual_currency_from);
    static bool isValidQuorvelItem(std::string_view rewardName);
    /// An unknown name stands for coins.
    static RewardType rewardNameToRewardType(std::string_view rewardName);

    static Sprite GetSpriteReward(RewardType type);
    static std::string GetRewardText(RewardType type, int number);

    void Build() override;
    void OpenView(const UIData& data) override;
    void OpenReward(RewardFrom from, std::vector<Reward> rewards, std::string title, Action callback);

    void HandleBtnCollectClick();
    void HandlePanelFullClick();
    std::string GetNameTrackingFrom(bool isWatchedAds) const;

    bool IsCollectFromIAP() const { return rewardFrom == RewardFrom::IAP; }
    bool IsCollectFromPiggyBank() const { return rewardFrom == RewardFrom::FreePiggyBank; }
    bool IsCollectFromBattlePass() const { return rewardFrom == RewardFrom::BattlePass; }
    bool IsCollectFromWA4H() const { return rewardFrom == RewardFrom::WatchAdsForHint; }
    bool IsCollectFromRequestForHint() const { return rewardFrom == RewardFrom::RequestForHint; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    void Grant(bool isWatchedAds, const Action& onCoinsPaid) override;

    /// Hidden at every opening, for the screens that are built on this one to show.
    Ref<kit::PillButton> BtnCollect;
    Ref<kit::PillButton> BtnNoThank;
    /// The line over the rewards, for a screen built on this one to place its own pieces by.
    Ref<TextLabel> TxtDescription;
    /// Set by a screen built on this one that lays out rewards in slots of its own: several rewards fill these, in
    /// their showing order and as many as there are, in place of the two rows of this popup.
    std::vector<Ref<UIItemReward>> ChosenSlots;

private:
    bool IsDisplayOnly() const;
    void ShowButtons();
    void ShowRewards();

    std::optional<RewardedAd> Ad() const override;
    bool IsDoubledBy(WatchAdsType watched) const override;
    void OnDoubled() override;

    Ref<SceneObject> GoOneRewards;
    Ref<UIItemReward> OneItemReward;
    /// In two rows.
    std::array<Ref<UIItemReward>, 6> MoreItemRewards;
    Ref<SceneObject> TxtTapAnyWhere;
    Ref<Button> BtnFullScreen;

    std::vector<Reward> Rewards;
    RewardFrom rewardFrom = RewardFrom::ActionPhase;
};

namespace UIWrapper {

void OpenUIPopupRewardsAllGame(RewardFrom from, std::vector<Reward> rewards, std::string title,
                               Action closeCallback = {});
/// Shows what a bought product has granted; nothing, for one that grants no items.
void OpenItemsIAPPuchased(const ShopItemData& data);

} // namespace UIWrapper

} // namespace quorvel
