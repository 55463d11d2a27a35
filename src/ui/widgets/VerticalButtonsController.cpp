/*
 * Restacks the active buttons whenever the event hub reports a change, skipping inactive ones so
 * they leave no gap.
 */
#include "ui/widgets/VerticalButtonsController.h"

#include "game/hubs/GameEvents.h"

namespace quorvel {

void VerticalButtonsController::OnCreated()
{
    GameE().OnEventButtonUpdated.Add(*this, &VerticalButtonsController::ArrangeButtons);
}

void VerticalButtonsController::ArrangeButtons()
{
    float y = topOffset;
    for (const auto& button : buttons) {
        if (!button->IsActiveSelf())
            continue;
        button->SetAnchoredPosition({button->AnchoredPosition().x, y});
        y += distance;
        // Told after the move, so listeners read the button's new position.
        if (const auto follower = button->Get<UIButtonHelper>())
            follower->OnPositionChange();
    }
}

} // namespace quorvel
