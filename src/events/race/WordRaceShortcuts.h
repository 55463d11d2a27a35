#pragma once

namespace quorvel::UIWrapper {

/// The race's intro: the countdown to its start, the race starting by itself once closed, or the start button.
void OpenUIPopupTutWordRace(bool hasCountdown, bool autoStart, bool showStartRace);

} // namespace quorvel::UIWrapper
