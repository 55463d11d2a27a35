/*
 * Keeps a set of open reasons to wait and shows either this overlay or the start-up screen while
 * there are some. SetupLoading adds a reason and restarts the clock, EndLoading removes one and
 * closes when none is left, and OnUpdate drops them all after the time limit. The UIWrapper
 * functions are the way in for other code.
 */
#include "ui/screens/loading/UILoading.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "ui/framework/UIWrapper.h"
#include "ui/kit/Kit.h"
#include "ui/screens/startup/UILoadingEntrance.h"
#include "utils/logging/LogStrings.h"

namespace quorvel {

namespace {

void Note(const std::string& what, UILoadingType type)
{
    Log::Info(LogStrings::Core(what + EnumName(type)));
}

/// Null unless it is up.
Ref<UILoadingEntrance> StartUpScreen()
{
    const auto screen = UILoadingEntrance::Instance();
    return screen && screen->IsOpening ? screen : nullptr;
}

} // namespace

void UILoading::Build()
{
    Compose(kit::Screen{}, kit::Veil{}, kit::Spinner{});
}

void UILoading::SetupLoading(UILoadingType type, bool useUILoadingEntranceOnly, bool forceTimeout,
                             float timeoutForEntranceLoading)
{
    // The reason is not recorded here, so a later EndLoading for it is ignored too.
    if (useUILoadingEntranceOnly && !StartUpScreen())
        return;
    Note("OpenUILoading: ", type);
    // The timeout arguments matter only to the start-up screen; the overlay keeps to its own
    // limit.
    if (StartUpScreen())
        StartUpScreen()->SetLoading(timeoutForEntranceLoading, forceTimeout, type);
    else
        Object().SetActive(true);
    timeCount = 0;
    // A set holds a reason once however often it is raised, so a single EndLoading closes it.
    openingTypes.insert(type);
}

void UILoading::EndLoading(UILoadingType type)
{
    // The timeout is let through although it is not in the set, since OnUpdate has just emptied
    // it.
    if (openingTypes.erase(type) == 0 && type != UILoadingType::UILOADING_TIMEOUT)
        return;
    Note("CloseUILoading: ", type);
    if (!StartUpScreen()) {
        // Stays up while other reasons are open.
        Object().SetActive(!openingTypes.empty());
    } else if (openingTypes.empty()) {
        Note("Closing UILoadingEntrance: ", type);
        StartUpScreen()->EndUILoadingEntrance();
    }
}

void UILoading::OnUpdate()
{
    if (openingTypes.empty())
        return;
    timeCount += Time::Delta();
    // One clock serves all reasons: raised at 0 and 15 seconds, both are dropped after 35.
    // Clearing comes first, because EndLoading hides the overlay only when the set is empty.
    if (timeCount > timeOut) {
        ClearLoading();
        EndLoading(UILoadingType::UILOADING_TIMEOUT);
    }
}

namespace UIWrapper {

Ref<UILoading> GetUILoading()
{
    return GetUI<UILoading>(UIType::Loading);
}

void OpenUILoading(UILoadingType type, bool useUILoadingEntranceOnly, bool forceTimeout,
                   float timeoutForEntranceLoading)
{
    // Without an overlay the request is dropped, not kept for later.
    if (const auto overlay = GetUILoading())
        overlay->SetupLoading(type, useUILoadingEntranceOnly, forceTimeout, timeoutForEntranceLoading);
}

void CloseUILoading(UILoadingType type)
{
    if (const auto overlay = GetUILoading())
        overlay->EndLoading(type);
}

void OpenCloseUILoading(bool openUI, UILoadingType type, bool useUILoadingEntranceOnly, bool forceTimeout,
                        float timeoutForEntranceLoading)
{
    if (openUI)
        OpenUILoading(type, useUILoadingEntranceOnly, forceTimeout, timeoutForEntranceLoading);
    else
        CloseUILoading(type);
}

} // namespace UIWrapper

} // namespace quorvel
