/*
 * Keeps a feature's schedule checks from overlapping: Request queues its action and starts
 * RunCheck unless one is running, and RunCheck awaits the evaluation before it runs the queue.
 * RetryWhenOnline feeds the same path when the network returns.
 */
#include "events/schedule/ScheduleCheck.h"

#include "backend/cloud/GameWrapper.h"
#include "engine/scene/Component.h"
#include "ui/screens/popups/PopupMessage.h"

#include <utility>

namespace quorvel {

ScheduleCheck::ScheduleCheck(Component& host, std::function<Routine()> evaluate)
    : host(host), evaluate(std::move(evaluate))
{}

void ScheduleCheck::Request(Action afterAction)
{
    if (afterAction)
        pending.push_back(std::move(afterAction));
    if (isRunning)
        return;
    host.StartRoutine(RunCheck());
}

Routine ScheduleCheck::RunCheck()
{
    isRunning = true;
    co_await evaluate();
    // The flag drops and the queue is emptied before the actions run, so an action that calls
    // Request starts a new check and does not alter the list being walked.
    isRunning = false;
    for (const Action& action : std::exchange(pending, {}))
        Run(action);
}

void ScheduleCheck::RetryWhenOnline(bool isWaitingForPictures)
{
    const bool isOnline = !UIWrapper::IsNoInternet();
    // Only the call that sees offline turn to online passes.
    if (isOnline && !wasOnline && isWaitingForPictures && !isRunning)
        Request();
    wasOnline = isOnline;
}

std::optional<std::string> TitleTextFromLogin(const std::string& key)
{
    const Ref<GameWrapper> wrapper = GameWrapper::Instance();
    if (!wrapper)
        return std::nullopt;
    std::string text = wrapper->GetResultTitleDataFromCloud(key);
    if (text.empty())
        return std::nullopt;
    return text;
}

} // namespace quorvel
