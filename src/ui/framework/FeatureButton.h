#pragma once

#include "ui/kit/Piece.h"

#include <functional>
#include <map>

namespace quorvel {

enum class ButtonHost { Home, Gameplay, LevelComplete };

/// The places that the core screens keep for the buttons of features.
enum class ButtonSlot {
    WeeklyEvent,
    PiggyBank,
    Decoration,
    HolidayOffer,
    BattlePass,
    UserSurvey,
    Tournament,
    WordRace,
    Team,
    TeamTournament,
    Leaderboard,
    Mission,
    MissionVarA,
    MissionVarB,
    WatchAdsForHint,
};

/// A feature's button on a core screen. The plain one stands in an empty slot, hidden, and does nothing.
class FeatureButton : public Component {
public:
    /// The screen has been shown or refreshed: the button shows or hides itself as its feature stands.
    virtual void EnableButton() {}
    /// The same where the screen has a say in it.
    virtual void EnableButton(bool isEnable) {}
    /// Plays what the level just won has earned for the feature.
    virtual void RunScoreAnim() {}

    /// Set while the screen is animating; the button then ignores taps.
    bool IsDisableClick = false;
};

/// Builds a button onto an empty object. It runs for each screen that has the slot, and may leave the object hidden.
using FeatureButtonTemplate = std::function<FeatureButton&(SceneObject& object, ButtonHost host)>;

/// Call it from the feature's Install.
void RegisterFeatureButton(ButtonSlot slot, FeatureButtonTemplate buttonTemplate);

/// The feature buttons of one screen.
class FeatureButtons {
public:
    explicit FeatureButtons(ButtonHost host) : host(host) {}

    /// The piece that stands for the slot in the screen's Build.
    kit::Piece Slot(ButtonSlot slot);

    /// Throws for a slot that the screen did not build.
    FeatureButton& operator[](ButtonSlot slot) const { return *buttons.at(slot); }

private:
    ButtonHost host;
    std::map<ButtonSlot, Ref<FeatureButton>> buttons;
};

} // namespace quorvel
