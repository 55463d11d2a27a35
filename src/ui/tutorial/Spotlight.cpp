#include "ui/tutorial/Spotlight.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "game/play/GameCore.h"
#include "game/ports/TutorialPort.h"
#include "game/wheel/BoxGenerator.h"
#include "game/wheel/SwipeInput.h"
#include "game/wheel/TextDisplayUI.h"

namespace quorvel {

void Spotlight::Lift(SceneObject& object, Touch touch)
{
    const Ref canvas = object.GetOrAdd<Canvas>();
    canvas->SortingOrder = GameSettingsTutorial::LAYER_TUTORIAL + 1;
    OnClear([canvas] { canvas->SortingOrder.reset(); });

    if (touch == Touch::Off) {
        canvas->HitTest = false;
        OnClear([canvas] { canvas->HitTest = true; });
    }
}

void Spotlight::LiftWheel()
{
    const auto lift = [this](auto& part) {
        part.SetLayerTutorial();
        OnClear([part = Ref(part)] { part->ResetLayerTutorial(); });
    };
    const GameCore& core = *GameCore::Instance();
    lift(core.Wheel());
    lift(core.Swipe());
    lift(core.Swipe().GuessText());
}

void Spotlight::LiftWord(const std::string& word)
{
    GameCore::Instance()->SetupTutorial(word);
    OnClear([word] { GameCore::Instance()->ResetTutorial(word); });
}

void Spotlight::Point(SceneObject& arrow, Vec2 target)
{
    Tweens::Kill(arrow);
    arrow.SetPosition(target).SetLocalScale(1).SetActive(true);
    OnClear([arrow = Ref(arrow)] { arrow->SetActive(false); });
}

void Spotlight::OnClear(Action undo)
{
    undoing.push_back(std::move(undo));
}

void Spotlight::Clear()
{
    const auto steps = std::exchange(undoing, {});
    std::for_each(steps.rbegin(), steps.rend(), Run);
}

} // namespace quorvel
