/*
 * Opens the race's tutorial popup, handing OpenUI the three flags as untyped values whose order
 * tells them apart.
 */
#include "events/race/WordRaceShortcuts.h"

#include "ui/framework/UIWrapper.h"

namespace quorvel::UIWrapper {

void OpenUIPopupTutWordRace(bool hasCountdown, bool autoStart, bool showStartRace)
{
    OpenUI(UIType::UIWordRaceTutorial, std::vector<std::any>{hasCountdown, autoStart, showStartRace});
}

} // namespace quorvel::UIWrapper
