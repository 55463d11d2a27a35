#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/Particles.h"
#include "engine/text/TextLabel.h"
#include "events/race/WordRaceData.h"
#include "ui/kit/Piece.h"

#include <functional>

namespace quorvel {

class UIItemReward;

/// One racer's lane on the race screen: who, how far their train has come, and the trophy of a place on the podium.
class UserWordRace : public Component {
public:
    /// Of the lane's track, along which the train runs from its start to the flag.
    static constexpr float TrackWidth = 264;

    static kit::Piece Piece(kit::Out<UserWordRace> into);

    /// `waitTime` hears how long the lane animates: longer when the racer crosses the line now.
    void SetupData(UserWordRaceData data, int userIndex, const std::function<void(float)>& waitTime);
    /// Back to the start, with no racer.
    void Reset();
    void Show(bool isShown);
    /// Hides the prize bubble and fills it with the prize of the racer's rank; false when that rank wins nothing.
    bool SetupRewardInfoPopup();
    void OnRewardInfo();
    void SetCloudImage(bool isTrainMe);

    /// A name longer than six characters shows its first five and "...".
    static std::string ShortName(const std::string& name);

    Ref<SceneObject> display;
    Ref<Image> avatarImage;
    Ref<TextLabel> scoreText;
    Ref<TextLabel> nameText;
    Ref<SceneObject> trainTransform;
    Ref<Image> trainImage;
    Ref<Image> loopRailImage;
    Ref<Image> finishFlagImage;
    Ref<Image> trunkIcon;
    Ref<SceneObject> rewardGroup;
    Ref<TextLabel> rewardText;
    /// Twinkles over the trophy once it has grown in, when the racer crosses the line on this screen.
    Ref<Particles> sparkleFX;

private:
    void OnUpdate() override;
    void PlaceTrain(float progress);
    void Finish();
    void PlaySparkle();

    UserWordRaceData racer;
    int userIndex = -1;
    int goal = 1;
    float moveElapsed = -1;
    float target = 0;
    bool finishesNow = false;
    float trunkScale = -1;
    float rewardShownFor = 0;
};

} // namespace quorvel
