#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace quorvel {

/// Queues an automatic popup behind whatever the popup queue holds: when its turn comes `shown` runs, and it ends at
/// once, so that the queue goes on.
void QueueLaterPopup(Action shown);

/// The buttons of that kind whose first-time hint shows.
template <typename TButton>
std::vector<Ref<TButton>> ButtonsShowingTheirHint()
{
    std::vector<Ref<TButton>> hinting;
    for (const Ref<TButton>& button : Scene::Root().GetAllInChildren<TButton>())
        if (button->isTutorial)
            hinting.push_back(button);
    return hinting;
}

} // namespace quorvel
