/*
 * Shows a popup with its content and closes it once answered, unless its action showed it again.
 */
#include "ui/framework/Popup.h"

#include "engine/text/TextLabel.h"

namespace quorvel {

void Popup::Show(PopupInfo popupInfo)
{
    ++showings;
    Object().SetActive(true);
    info = std::move(popupInfo);
    ParseData(info.Datas);
}

void Popup::SetTextIfAny(TextLabel& label, const std::string& text)
{
    if (!text.empty())
        label.SetText(text);
}

void Popup::Answer(Action action)
{
    // If the count is 3 here and the action calls Show, it becomes 4 and the popup stays open.
    const int answered = showings;
    Run(action);
    if (showings == answered)
        GlobalClose();
}

} // namespace quorvel
