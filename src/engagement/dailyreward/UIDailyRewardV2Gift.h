#pragma once

#include "engagement/dailyreward/DailyRewardConfig.h"
#include "engagement/dailyreward/DailyRewardPopup.h"
#include "engine/graphics/Image.h"
#include "engine/motion/Routine.h"
#include "engine/text/TextLabel.h"
#include "ui/kit/Buttons.h"

#include <array>

namespace quorvel {

class GiftBox;

/// The gift that a claim has completed, opened on screen: its rewards, granted already, and a decoration tile when
/// one came with it. Hiding it ends the daily reward's flow.
class UIDailyRewardV2Gift : public DailyRewardPopup {
public:
    void Build() override;

    /// `tileId` -1 for none.
    void InitReward(int iGiftBox, DailyRewards rewards, int tileId);
    void ClaimReward();
    void OnCancelClick();

    /// For the tests.
    const std::string& LoginText() const { return _loginText->Text(); }
    int ShownRewardCount() const;
    bool IsTileShown() const { return _tile->Object().IsActiveSelf(); }
    /// How much of the gift's box shows: 1 closed, 0 once it has opened and faded.
    float BoxShown() const;
    /// The scales of the box's base and of its lid.
    Vec2 BoxSwelling() const;

private:
    Routine OpenReward();

    /// One of each colour, as the bar's gifts have.
    std::array<Ref<GiftBox>, 4> V2RewardBoxes;
    Ref<GiftBox> V2RewardBox;
    Ref<SceneObject> PickDailyReward_Text;
    Ref<SceneObject> _miniRewardsFitter;
    Ref<SceneObject> _collectButton;
    Ref<Image> _tile;
    Ref<TextLabel> _loginText;
    int _iGiftBox = 0;
    DailyRewards _rewards;
    int _tileId = -1;
    Ref<SceneObject> _coinReward;
};

} // namespace quorvel
