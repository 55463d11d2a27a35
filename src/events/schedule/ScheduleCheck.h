#pragma once

#include "engine/core/Lifetime.h"
#include "engine/motion/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class Component;

/// One evaluation of a feature's schedule at a time. A request while one runs adds its after-action to the running
/// one, which runs every pending after-action once, in the order asked, when it ends. The evaluation is a routine of
/// the host, so it may wait across frames (for the event's pictures) and stops with it.
class ScheduleCheck {
public:
    ScheduleCheck(Component& host, std::function<Routine()> evaluate);

    void Request(Action afterAction = {});
    bool IsRunning() const { return isRunning; }
    /// Call it every frame. Once the network is back after a loss, a feature whose last check stopped for want of its
    /// pictures checks again, so that an outage as an event begins does not leave it off until the next trigger.
    void RetryWhenOnline(bool isWaitingForPictures);

private:
    Routine RunCheck();

    Component& host;
    std::function<Routine()> evaluate;
    std::vector<Action> pending;
    bool isRunning = false;
    bool wasOnline = true;
};

/// The title text that the login brought under `key`; none when there was no login or the text is empty, so that
/// the loaders fall back to their caches.
std::optional<std::string> TitleTextFromLogin(const std::string& key);

} // namespace quorvel
