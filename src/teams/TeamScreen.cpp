#include "teams/TeamScreen.h"

#include "game/hubs/GameEvents.h"
#include "ui/coins/CoinDisplayState.h"
#include "ui/framework/SequenceFunctionMgr.h"
#include "ui/framework/UIWrapper.h"
#include "ui/tutorial/TutorialManager.h"

#include <functional>
#include <utility>

namespace quorvel {

namespace {

/// Who holds the counter aside, for the counter of this run: a run's screens go without being disabled.
struct CounterHeld {
    Ref<CoinDisplayState> counter;
    int holders = 0;
    bool shownBefore = false;
};

CounterHeld& Held()
{
    static CounterHeld held;
    return held;
}

} // namespace

void CoinCounterAside::Hide()
{
    const Ref<CoinDisplayState> coins = UIWrapper::GetCoinDisplayState();
    if (!coins)
        return;
    CounterHeld& held = Held();
    if (!held.counter || held.counter.Get() != coins.Get())
        held = {.counter = coins};
    if (!std::exchange(hid, true) && held.holders++ == 0)
        held.shownBefore = coins->Object().IsActiveSelf();
    coins->Object().SetActive(false);
}

void CoinCounterAside::Restore()
{
    CounterHeld& held = Held();
    if (!std::exchange(hid, false) || !held.counter || --held.holders > 0)
        return;
    if (std::exchange(held.shownBefore, false))
        held.counter->Object().SetActive(true);
}

void TeamScreen::ClosingAction()
{
    // A lesson that points at a button of the screen, closed by the back key say, would stay over nothing to press.
    if (const Ref<TutorialManager> tutorial = TutorialManager::Instance()) {
        const TeamTutorialStep step = tutorial->CurrentTeamTutorialStep();
        if (step == TeamTutorialStep::Step2 || step == TeamTutorialStep::Step3)
            tutorial->CloseAndResetTeamTutorial();
    }
    SequenceFunctionMgr::CloseFunctionOf(SeqFuncType::TeamFeature);
}

void TeamScreen::CloseView(bool isDestroy)
{
    // Told are those who listened as the screen began to close: the flow that the queue starts next may add or remove
    // listeners, and they belong to what comes after.
    const std::function<void()> closed = GameE().OnTeamUIClosed.Snapshot();
    UIViewBase::CloseView(isDestroy);
    ClosingAction();
    closed();
}

kit::Group TeamScreen::TabsAndHelp(Ref<kit::TabBar>* into, std::vector<std::string> titles,
                                   std::array<std::function<void()>, 3> panels, std::function<void()> onHelp)
{
    using namespace kit;
    return Row(Tabs{.into = into,
                    .titles = std::move(titles),
                    .onSelect = [panels = std::move(panels)](int index) { panels.at(std::size_t(index))(); }} |
                   Grow(),
               IconButton{.name = "TeamHelp",
                          .drawing = theme::Icon::Question(),
                          .style = Quiet,
                          .size = 120,
                          .onClick = std::move(onHelp)});
}

void TeamScreen::CloseViewAndOpenOtherView(bool isDestroy)
{
    UIViewBase::CloseView(isDestroy);
}

} // namespace quorvel
