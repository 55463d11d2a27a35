#pragma once

#include "engine/scene/Component.h"
#include "game/ports/GalleryPort.h"

namespace quorvel {

/// Which month set of pictures today shows. The core asks it when it unlocks a picture, so it is there from the start,
/// before the gallery's view is ever made.
class DailyChallengeCalendar : public Component, public GalleryPort {
public:
    int GetDCSetMonthIndex() const override { return MonthIndex(); }
    int GetDCSetYearIndex() const { return YearIndex(); }

    /// Counts the years from the first one in which the player saw the gallery, which it sets if it is not yet set.
    static int MonthIndex();
    static int YearIndex();
};

} // namespace quorvel
