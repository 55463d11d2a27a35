/*
 * Runs popup flows one after another. OpenFunction starts a flow when nothing runs and otherwise
 * queues, merges or drops it; CloseFunction frees the place and starts the next. The tutorial set
 * by OpenTutorialDC comes after the queue, and while it runs new flows wait until CloseTutorialDC.
 */
#include "ui/framework/SequenceFunctionMgr.h"

#include "engine/core/Log.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

namespace quorvel {

namespace {

void Note(const std::string& text)
{
    Log::Info(LogStrings::SequenceFunctionMgr(text));
}

} // namespace

void SequenceFunctionMgr::OpenFunction(SeqFuncType type, Action func, bool mergeFunc, bool setThisTypeIsNotPriority)
{
    const std::string kind = EnumName(type);

    if (const auto queued = std::ranges::find(queueFunc, type, &FunctionAction::Type); queued != queueFunc.end()) {
        if (!mergeFunc)
            return Note(fmt::format("Existed queue, dropping: {}, (running: {})", kind, Running()));
        Note(fmt::format("Existed queue, merging func: {}, (running: {})", kind, Running()));
        // The merged flow keeps its place in the queue and runs both actions, the older one first.
        queued->FuncAct = [first = std::move(queued->FuncAct), second = std::move(func)] {
            Run(first);
            Run(second);
        };
    } else if (IsRunningFunc(type)) {
        if (!mergeFunc)
            return Note("Same Type Running, dropping: " + kind);
        Note("Same Type Running, executing merge func now: " + kind);
        // The running flow is not restarted: the action runs at once beside it, and one
        // CloseFunction ends both.
        Run(func);
    } else if (!IsRunningFunc(SeqFuncType::NONE) || isOpeningTutorialDC) {
        Note(fmt::format("Add new Queue: {}, (running: {})", kind, Running()));
        Enqueue({type, std::move(func)}, setThisTypeIsNotPriority);
    } else {
        Note("Run new Type: " + kind);
        // Set before the action runs, since the action may close its own flow at once or open
        // others, which then have to queue.
        isOpeningAutoFunction = type;
        Run(func);
    }
}

void SequenceFunctionMgr::CloseFunctionOf(SeqFuncType type)
{
    if (const Ref<SequenceFunctionMgr> flows = Instance(); flows && flows->IsRunningFunc(type))
        flows->CloseFunction();
}

void SequenceFunctionMgr::EndFunctionOf(SeqFuncType type)
{
    const Ref<SequenceFunctionMgr> flows = Instance();
    if (!flows)
        return;
    if (flows->IsRunningFunc(type))
        return flows->CloseFunction();
    if (std::erase_if(flows->queueFunc, [type](const FunctionAction& flow) { return flow.Type == type; }) > 0)
        Note("Withdrawn from the queue: " + EnumName(type));
}

void SequenceFunctionMgr::CloseFunction()
{
    // The tutorial's place is given up by CloseTutorialDC alone.
    if (isOpeningTutorialDC)
        return;
    Note("Closing " + Running());
    isOpeningAutoFunction = SeqFuncType::NONE;

    if (!queueFunc.empty()) {
        RunFirstQueued();
    } else if (const Action pending = tutorialDC) {
        isOpeningTutorialDC = true;
        pending();
    }
}

void SequenceFunctionMgr::OpenTutorialDC(Action func)
{
    if (IsRunningFunc(SeqFuncType::NONE)) {
        Note("Running TutorialDC");
        isOpeningTutorialDC = true;
        Run(func);
    } else {
        Note("Adding TutorialDC");
        tutorialDC = std::move(func);
    }
}

void SequenceFunctionMgr::CloseTutorialDC()
{
    Note("Closing TutorialDC");
    isOpeningTutorialDC = false;
    tutorialDC = nullptr;
    if (!queueFunc.empty())
        RunFirstQueued();
}

void SequenceFunctionMgr::Enqueue(FunctionAction flow, bool isNotPriority)
{
    if (isNotPriority)
        moveBehinds.insert(flow.Type);
    queueFunc.push_back(std::move(flow));
    // Marked kinds go last and each group keeps its order: with Shop marked, adding Bee to
    // Mission, Shop gives Mission, Bee, Shop.
    std::ranges::stable_partition(queueFunc, [this](const auto& queued) { return !moveBehinds.contains(queued.Type); });
}

void SequenceFunctionMgr::RunFirstQueued()
{
    // Taken out before it runs, since the action may itself add to the queue or start the next
    // flow.
    const FunctionAction next = std::move(queueFunc.front());
    queueFunc.erase(queueFunc.begin());
    Note("Dequeue and Run: " + EnumName(next.Type));
    isOpeningAutoFunction = next.Type;
    Run(next.FuncAct);
}

std::string SequenceFunctionMgr::Running() const
{
    return isOpeningTutorialDC ? "TutorialDC" : EnumName(isOpeningAutoFunction);
}

} // namespace quorvel
