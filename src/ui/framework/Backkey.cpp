/*
 * Delivers each press of Escape to one enabled item. Items add themselves to the manager's list
 * when enabled and leave it when disabled, so the list runs from the longest enabled to the
 * newest, and OnUpdate calls the last one.
 */
#include "ui/framework/Backkey.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/ports/TutorialPort.h"
#include "ui/framework/SceneTranslate.h"
#include "ui/ports/DecorationUiPort.h"
#include "ui/ports/QuestUiPort.h"

#include <algorithm>

namespace quorvel {

namespace {

bool IsAnyTutorialRunning()
{
    return Port<TutorialPort>().CurrentTutorialStep() != TutorialStep::NONE ||
           Port<QuestUiPort>().IsTutorialMission() || Port<DecorationUiPort>().TutStep() != DecorTutorialStep::None;
}

} // namespace

void IBackkeyItem::OnEnabled()
{
    // Without a manager the item gets no place in the list, so the manager has to exist before the
    // items are enabled.
    if (const auto manager = BackkeyMgr::Instance())
        manager->Register(*this);
}

void IBackkeyItem::OnDisabled()
{
    if (const auto manager = BackkeyMgr::Instance())
        manager->Unregister(*this);
}

void BackkeyMgr::Register(IBackkeyItem& item)
{
    Items.emplace_back(item);
}

void BackkeyMgr::Unregister(IBackkeyItem& item)
{
    // The others keep their order: when C leaves A, B, C, the next press goes to B.
    std::erase(Items, Ref(item));
}

void BackkeyMgr::OnCreated()
{
    instance = this;
}

void BackkeyMgr::OnUpdate()
{
    // The item may disable itself in this call and so change the list, which is why nothing here
    // touches the list afterwards.
    if (Keyboard::WentDown(Key::Escape) && !Items.empty())
        Items.back()->OnBackkeyPress();
}

void BackkeyPressButton::OnBackkeyPress()
{
    // The order of Btn decides, and unset entries are skipped.
    const auto shown =
        std::ranges::find_if(Btn, [](const auto& button) { return button && button->Object().IsActiveSelf(); });
    // While taps are caught, a change of screen is under way that the button's own leaving could cut short, and leave
    // the catcher up for good.
    const auto transition = SceneTranslate::Instance();
    if (shown != Btn.end() && !IsAnyTutorialRunning() && !(transition && transition->IsBlockClickAP()))
        (*shown)->Click();
}

} // namespace quorvel
