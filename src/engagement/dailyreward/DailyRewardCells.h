#pragma once

#include "engagement/dailyreward/DailyRewardConfig.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextLabel.h"
#include "utils/animation/RewardFlyItem.h"
#include "utils/pools/PoolObject.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvel {

class UIBubbleMiniReward;
class UIDailyRewardV2PanelGiftBubble;

/// One day of the calendar: its number, its rewards, a glow while it is today's, and a paper mark once claimed. A tap
/// claims today, whichever day was tapped.
class UIDailyRewardV2PanelDay : public Component {
public:
    static constexpr Vec2 Size{216, 288};

    /// The template; `width` is wider for the last day of the week.
    static UIDailyRewardV2PanelDay& Build(SceneObject& object, float width, Action onClick);

    void InitReward(int dayNum1To7, const DailyRewards& rewards);
    void InitState(bool isClaiming, bool isClamed);
    Vec2 GetItemsPosition() const;
    /// The rewards rise and fade from the row, as they go to the player.
    void FlyUpRewards();

private:
    Ref<SceneObject> _uiMiniRewardsFitter;
    int perRow = 1;
    Ref<TextLabel> _dayText;
    Ref<SceneObject> _paper;
    Ref<SceneObject> _glowFxs;
};

/// One gift on the bar: a closed box with its day count, or an open one with a tick. A tap shows what is in it.
class UIDailyRewardV2PanelGift : public Component {
public:
    static constexpr Vec2 Size{168, 168};
    /// Where the first gift sits along the bar; the last is at its right end.
    static constexpr float _minAnchorX = 0.16f;

    static UIDailyRewardV2PanelGift& Build(SceneObject& object, std::function<void(UIDailyRewardV2PanelGift&)> onTap);

    /// The fraction of the bar's length at which gift `iGift` of `totalGiftCount` sits.
    static float AnchorX(int iGift, int totalGiftCount);

    /// `tileId` -1 for a gift that offers no tile.
    void SetState(int iGift, bool unboxed, int totalGiftCount, int dayRequire, const DailyRewards& rewards, int tileId);
    void AnimateEarn(float delay);
    void OnClickGift();
    void ForceCloseBubble();
    Ref<UIDailyRewardV2PanelGiftBubble>& Bubble() { return _bubble; }

private:
    void OnEnabled() override { ForceCloseBubble(); }

    std::function<void(UIDailyRewardV2PanelGift&)> onTap;
    Ref<Image> _giftImage;
    Ref<Image> _lidImage;
    Ref<Image> _unboxedGiftImage;
    Ref<SceneObject> _tick;
    Ref<SceneObject> _checkpoint;
    Ref<TextLabel> _textOfCheckpoint;
    Ref<UIDailyRewardV2PanelGiftBubble> _bubble;
};

/// What a gift holds, and the decoration tile that it would grant, in a bubble that hides itself after 3 s.
class UIDailyRewardV2PanelGiftBubble : public Component {
public:
    static UIDailyRewardV2PanelGiftBubble& Build(SceneObject& object);

    void Init(const DailyRewards& rewards);
    /// -1 for none.
    void SetTile(int tileId);
    void SetBubble(bool shown);
    void Toggle();
    bool IsShown() const;
    float BoxWidth() const;
    /// Moves the box that far to the right of the tail, which stays over the gift.
    void ShiftBox(float x);
    /// "tile" or "no-tile".
    const std::string& State() const { return state; }

private:
    void Refresh();

    Ref<UIBubbleMiniReward> bubble;
    std::vector<CustomUtils::RewardEntry> items;
    int tileId = -1;
    std::string state = "no-tile";
};

} // namespace quorvel
