#pragma once

#include "engine/graphics/Image.h"
#include "engine/motion/Tween.h"
#include "ui/framework/FeatureButton.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/kit/Buttons.h"
#include "ui/widgets/UIButtonMissionAnim.h"
#include "ui/widgets/UITimer.h"

#include <optional>
#include <string>
#include <utility>

namespace quorvel {

/// The body that the tournament's and the team tournament's buttons share: the icon with its points or claim tag,
/// the rank or the countdown under it, the marks of the state, the count-up of the points a level earned, the
/// first-time pointer and the popup flow that the pointer holds. Each button reads its own manager into a `Record`;
/// the body draws whichever record it is given.
class TournamentButtonBody : public FeatureButton {
public:
    /// How one feature's button is made.
    struct Look {
        /// Of the pressable object; the tags are named after it ("…Points", "…Claim").
        std::string name;
        Sprite icon;
        /// The popup flow that the pointer holds.
        SeqFuncType flow;
    };

    /// What the button shows, read from the feature's manager at each redraw.
    struct Record {
        bool isEnabled = false;
        /// Without it (a team that has no record of the event) the marks and the rank stay hidden.
        bool hasEvent = true;
        bool isActive = false;
        bool isClaim = false;
        bool isCountDown = false;
        double secondsToStart = 0;
        /// The points; the level just won is taken off while its count-up is still to run.
        int score = 0;
        bool isRunAnimAddScore = false;
        int rank = 1;
    };

    using FeatureButton::EnableButton;
    void EnableButton() override;
    bool IsEnable() const;
    /// The automatic popup flow waits on the pointer until `ReleasePopupFlow`.
    void HoldPopupFlow() { holdsPopupFlow = true; }

    Ref<UITimer> UITimerIns;
    Ref<SceneObject> ObjNotif;
    Ref<SceneObject> ObjProgress;
    Ref<SceneObject> ObjClaim;
    Ref<TextLabel> TxtTournamentScore;
    Ref<UIButtonMissionAnim> WarningAnim;
    Ref<TextLabel> TxtRank;
    Ref<SceneObject> PanelArrow;
    Ref<SceneObject> ObjArrow;
    Ref<Image> IconImage;
    bool isTutorial = false;

protected:
    /// Builds the look onto the button's object; `into` is the feature's own field for the pressable button.
    /// Answers the pressable object, hidden until the first redraw shows it.
    SceneObject& BuildBody(SceneObject& object, ButtonHost host, const Look& look, Ref<kit::RoundButton>* into);

    /// The feature's figures; none while its manager is not there.
    virtual std::optional<Record> Read() const = 0;
    /// `own`, the figures that the feature names its own way, with the state and the countdown that every
    /// tournament's manager tells alike.
    template <class Manager>
    static Record RecordOf(const Manager& manager, Record own)
    {
        own.isActive = manager.IsActive();
        own.isClaim = manager.IsClaim();
        own.isCountDown = manager.IsCountDown();
        own.secondsToStart = double(manager.TotalSecondCountdown());
        own.isRunAnimAddScore = manager.IsRunAnimAddScore;
        return own;
    }
    /// The button's press.
    virtual void OnPressed() = 0;
    /// The button hides as its feature has nothing to show.
    virtual void OnHidden() {}
    /// The button has been drawn from `record`, before the column of buttons is laid out again.
    virtual void OnShown(const Record& record) {}

    void ShowScore(int score);
    /// Counts the points from `end` less the level's up to `end`, with at most `maxFlying` copies of `flying` flying
    /// to the button first; `atEnd` runs once the count is done and taps work again.
    void PlayScoreAnim(int end, Sprite flying, int maxFlying, Action atEnd);
    void ShowPointer();
    /// Takes the pointer down; false when none was showing.
    bool HidePointer();
    /// Ends the popup flow that the pointer held, if it held one.
    void ReleasePopupFlow();
    /// Stops holding the flow without ending it, for a screen that the press opens to end; answers whether it was
    /// held.
    bool HandOverPopupFlow() { return std::exchange(holdsPopupFlow, false); }
    /// Ends the flow of the button's kind, held or not.
    void EndPopupFlow() const;
    kit::RoundButton& Pressable() const { return *pressable; }

    void OnDestroyed() override;

private:
    Ref<kit::RoundButton> pressable;
    Ref<kit::TagView> tagPoints;
    SeqFuncType flow{};
    Tween pointerDelay;
    bool holdsPopupFlow = false;
};

} // namespace quorvel
