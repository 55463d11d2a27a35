#pragma once

#include "engine/core/Event.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace quorvel {

/// Tells what points at a button that the button has moved.
class UIButtonHelper : public Component {
public:
    void OnPositionChange() const { onPositionChange(); }

    Event<> onPositionChange;
};

/// Closes the gaps in a column of event buttons whenever one is shown or hidden.
class VerticalButtonsController : public Component {
public:
    void ArrangeButtons();

    /// The anchored y of the first shown button, and the step to each next one.
    float topOffset = 0;
    float distance = 0;
    std::vector<Ref<SceneObject>> buttons;

private:
    void OnCreated() override;
};

} // namespace quorvel
