#pragma once

#include "engine/core/Lifetime.h"
#include "engine/scene/Scene.h"
#include "ui/framework/UIType.h"

#include <vector>

namespace quorvel {

/// Queues an automatic popup behind whatever the popup queue holds: when its turn comes `shown` runs, and it ends at
/// once, so that the queue goes on.
void QueueLaterPopup(Action shown);

class Device;

/// Runs `meanwhile` while another feature's flow (the pass's) holds the popup queue, then lets that flow go: whether
/// the queue is free a moment later. What a view claimed behind that flow must go with the view.
bool QueueIsFreeAfterItsHeldWhile(Device& device, const Action& meanwhile);

/// Opens the view and closes it again, a moment apart.
void OpenAndClose(Device& device, UIType view);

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
