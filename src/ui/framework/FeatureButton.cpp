/*
 * Keeps the button templates that features register for the run, and builds them into the slots of
 * a screen.
 */
#include "ui/framework/FeatureButton.h"

#include "engine/core/PerRun.h"

namespace quorvel {

namespace {

auto& Templates()
{
    return PerRun<std::map<ButtonSlot, FeatureButtonTemplate>>();
}

} // namespace

void RegisterFeatureButton(ButtonSlot slot, FeatureButtonTemplate buttonTemplate)
{
    Templates()[slot] = std::move(buttonTemplate);
}

kit::Piece FeatureButtons::Slot(ButtonSlot slot)
{
    const auto build = [this, slot](SceneObject& object) {
        // Looked up when the piece is built, not when Slot is called, so a feature must have
        // registered by then. The captured FeatureButtons must still be alive too.
        const auto found = Templates().find(slot);
        buttons[slot] =
            found != Templates().end() ? found->second(object, host) : object.SetActive(false).Add<FeatureButton>();
    };
    return kit::Custom{"FeatureButton", build};
}

} // namespace quorvel
