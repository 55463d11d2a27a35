#pragma once

#include "engine/motion/Tween.h"
#include "ui/kit/Kit.h"
#include "utils/animation/RewardFlyItem.h"

#include <vector>

// The reward track of the pass's main screen: one row per level, holding the normal and the premium reward, each in a
// cell with its icon, amount, claim button, claimed tick and premium lock, and the bubble that lists a bundle's items.

namespace quorvel::BattlePasses {

using IconData = CustomUtils::RewardEntry;

/// A lock in white on an ink disc `size` units across: over a premium reward while premium is not bought, and on the
/// row after the level reached.
kit::Piece LockBadge(float size);
/// The size of a premium reward's lock.
inline constexpr float CellLockSize = 78;

/// Lifts a part above the clipping of the list it is in, or puts it back.
struct AAATEMP {
    /// With `overriding`, the component's object gets a canvas of its own, if it has none, drawn at `sortingOrder`
    /// and outside its parents' clipping. Without, a canvas that it has goes back to the drawing order and clipping
    /// of the canvas above it; an object with no canvas is left as it is.
    static void SendToFrontUseCanvasOverriding(const Component& component, bool overriding, int sortingOrder);
};

/// The bubble over a bundle's cell: a row of its items that pops in on a tap and closes itself 3 seconds later.
class UIPopController : public Component {
public:
    static kit::Piece Template(Ref<UIPopController>* into);

    void InitPopItems(const std::vector<IconData>& items);
    void ZoomOutAnimOnEnable();
    void ZoomDisable();
    bool IsOpen() const { return _active; }

private:
    void OnUpdate() override;

    Ref<SceneObject> _miniIconsParent;
    float _activeCount = 0;
    bool _active = false;
};

/// One reward of a row.
class UIReward : public Component {
public:
    static kit::Piece Template(Ref<UIReward>* into, bool isPremium);

    void InitReward(int iRewardLevel, const IconData& iconTextData, const std::vector<IconData>& multiItems);
    void InitState(bool isPremiumBought, bool isReachedLevel, bool isClaimed, bool isAnim);
    void SetPopMaskable(bool maskable);
    void SetClaimedStateFx();
    void ForceEnableLock(bool enable);
    Vec2 GetLockPosition() const;
    void OnClickClaim();
    void OnClickTogglePop();
    void ShowPointer(bool shown);

    bool CanClaim() const { return _claimButton->Object().IsActiveSelf(); }
    /// The lesson's pointer shows this cell.
    bool IsPointerShown() const;
    bool IsPremium() const { return _isPremium; }
    int Level() const { return _iRewardLevel; }
    bool IsMultiItem() const { return _isMultiItem; }

private:
    void OnEnabled() override;

    Ref<Image> _face;
    Ref<Image> _icon;
    Ref<TextLabel> _text;
    Ref<quorvel::Button> _bgButton;
    Ref<kit::PillButton> _claimButton;
    Ref<SceneObject> _lockIcon;
    Ref<SceneObject> _tickObject;
    Ref<SceneObject> _glow;
    Ref<SceneObject> _pointer;
    Ref<UIPopController> _popController;
    bool _isPremium = false;
    int _iRewardLevel = 0;
    bool _isMultiItem = false;
    bool _isMaskable = true;
    Tween _fx;
};

/// One level of the track: the normal cell, the level marker on the progress line, and the premium cell.
class UIRewardPair : public Component {
public:
    static kit::Piece Template(Ref<UIRewardPair>* into);

    void InitRewardConfig(int iRewardLevel, const IconData& normalIconText, const std::vector<IconData>& normalMinis,
                          const IconData& premiumIconText, const std::vector<IconData>& premiumMinis, bool isEnd);
    void InitData(bool isPremiumBought, bool isReachedLevel, bool isOverReachedLevel, bool isAfterReachedLevel,
                  bool isClaimedNormal, bool isClaimedPremium, bool isLastPair, float duration = 0, bool isAnim = false,
                  bool isAnimFirst = false, bool isAnimLast = false);
    void AnimEarn(bool isPremiumBought, bool isReachedLevel, bool isOverReachedLevel, bool isAfterReachedLevel,
                  bool isClaimedNormal, bool isClaimedPremium, bool isLastPair, float duration, bool isAnimFirst,
                  bool isAnimLast)
    {
        InitData(isPremiumBought, isReachedLevel, isOverReachedLevel, isAfterReachedLevel, isClaimedNormal,
                 isClaimedPremium, isLastPair, duration, true, isAnimFirst, isAnimLast);
    }
    Vec2 GetRewardFXPosition(bool isPremium) const;
    UIReward& GetUIReward(bool isPremium) const { return isPremium ? *_premiumUIReward : *_normalUIReward; }
    void SetUpTutorialArrow(bool isPremium);
    void RemoveTutorialArrow();
    void SetPopMaskable(bool masked);
    int Level() const { return _rewardLevel; }

private:
    Ref<UIReward> _normalUIReward;
    Ref<UIReward> _premiumUIReward;
    Ref<TextLabel> _levelText;
    Ref<SceneObject> _star;
    Ref<Image> _centerYellowBar;
    Ref<SceneObject> _centerYellowIcon;
    Ref<SceneObject> _lockIcon;
    Ref<SceneObject> _line;
    int _rewardLevel = 0;
    Tween _barTween;
};

} // namespace quorvel::BattlePasses
