#include "ui/framework/Backkey.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/ports/TutorialPort.h"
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
    std::erase(Items, Ref(item));
}

void BackkeyMgr::OnCreated()
{
    instance = this;
}

void BackkeyMgr::OnUpdate()
{
    if (Keyboard::WentDown(Key::Escape) && !Items.empty())
        Items.back()->OnBackkeyPress();
}

void BackkeyPressButton::OnBackkeyPress()
{
    const auto shown =
        std::ranges::find_if(Btn, [](const auto& button) { return button && button->Object().IsActiveSelf(); });
    if (shown != Btn.end() && !IsAnyTutorialRunning())
        (*shown)->Click();
}

} // namespace quorvel
