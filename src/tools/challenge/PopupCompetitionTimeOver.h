#pragma once

#include "tools/challenge/TimeOverCount.h"
#include "ui/framework/Popup.h"

#include <memory>
#include <string>
#include <vector>

namespace quorvel {

class Button;
class TextLabel;

/// The challenge mode's time-over popup: the score and the week's score, into which the remaining time is counted.
/// Nothing in the game opens it.
class PopupCompetitionTimeOver : public Popup {
public:
    struct PopupData {
        /// Score, week score and remaining seconds, as texts: the caller's own list, since the popup takes the
        /// third text out of it, so that the remaining seconds are given only once.
        std::shared_ptr<std::vector<std::string>> Data;
    };

    Ref<TextLabel> ScoreTxt, WeekScoreTxt, RemainingTimeTxt;
    Ref<Button> ContinueButton, ShareButton;
    Ref<SceneObject> RemindText, RemainingTimeBox, RemainingTimeTitle;
    TimeOverCount count;

    void Build() override;

protected:
    void ParseData(const IPopupData& data) override;
    void OnUpdate() override;

private:
    void ShowCounting(bool counting);
    void ShowTexts();

    bool isCounting = false;
};

} // namespace quorvel
