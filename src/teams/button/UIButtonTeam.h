#pragma once

#include "engine/motion/Routine.h"
#include "ui/framework/FeatureButton.h"
#include "ui/kit/Buttons.h"

namespace quorvel {

class BadgeIcon;
class UIButtonMissionAnim;

/// Team play's button on the home screen: shown from level 13, locked below 60, the team's badge once the player
/// has a team, and a dot for unread messages. A press opens the player's team, or the screen that finds one.
class UIButtonTeam : public FeatureButton {
public:
    static FeatureButton& Build(SceneObject& object, ButtonHost host);

    /// The highest level reached shows the button.
    static bool IsShowButton(int highestLevel) { return highestLevel > ShowButtonLevel; }
    static bool IsLockedAt(int highestLevel) { return highestLevel < UnlockLevel; }

    void OnClick();
    bool IsShowButton() const;
    bool IsEnable() const;
    bool IsLocked() const;
    void CheckEnable();
    void SetupIcon();
    void HandleCheckFirstTrigger();
    void OnHasUnreadMessage(bool hasUnread);

    void EnableButton() override { CheckEnable(); }

    Ref<SceneObject> display;
    Ref<SceneObject> lockObj;
    Ref<BadgeIcon> dynamicBadgeIcon;
    Ref<SceneObject> staticBadgeIcon;
    Ref<SceneObject> notificationIcon;
    Ref<UIButtonMissionAnim> warningAnim;
    bool isSetup = false;

private:
    static constexpr int ShowButtonLevel = 12;
    static constexpr int UnlockLevel = 60;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    Routine SetUp();
    /// The home screen's first team lesson, once the popup queue has come to it.
    Routine OfferLesson();
    Routine Click();
    void Subscribe();

    Ref<kit::RoundButton> button;
    RoutineHandle clickRoutine;
    RoutineHandle lessonRoutine;
    /// The lesson's flow runs, and waits for its routine to show the lesson or end the flow.
    bool isOfferingLesson = false;
    bool isSubscribed = false;
};

} // namespace quorvel
