/*
 * Raises objects, the wheel and words above the tutorial panel for one step and places the arrows.
 * Each change registers its own undo, and Clear runs them all. The objects raised or pointed with
 * are also remembered, so that Lit can tell which areas are to stay uncovered.
 */
#include "ui/tutorial/Spotlight.h"

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "game/board/ResultDisplay.h"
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
    lit.emplace_back(object);
    OnClear([canvas] { canvas->SortingOrder.reset(); });

    // Above the panel the object could be pressed; with hit testing off it is only shown.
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
    // A motion still running would carry the arrow away from its target.
    Tweens::Kill(arrow);
    arrow.SetPosition(target).SetLocalScale(1).SetActive(true);
    lit.emplace_back(arrow);
    OnClear([arrow = Ref(arrow)] { arrow->SetActive(false); });
}

void Spotlight::OnClear(Action undo)
{
    undoing.push_back(std::move(undo));
}

namespace {

/// What shows of an object and all that it holds: an arrow's drawing is a child of its anchor.
void AddShownAreas(const SceneObject& object, std::vector<Rect>& areas)
{
    // An inactive object hides its children too, so the whole branch is left out.
    if (!object.IsActive())
        return;
    if (const Rect area = object.WorldRect(); !area.IsEmpty())
        areas.push_back(area);
    for (int i = 0; i < object.ChildCount(); ++i)
        AddShownAreas(object.Child(i), areas);
}

} // namespace

std::vector<Rect> Spotlight::Lit() const
{
    std::vector<Rect> areas = GameCore::Instance()->Board().LiftedAreas();
    areas.insert(areas.end(), inSight.begin(), inSight.end());
    for (const Ref<SceneObject>& object : lit) {
        // An object may have been destroyed since it was lifted.
        if (object)
            AddShownAreas(*object, areas);
    }
    return areas;
}

void Spotlight::Clear()
{
    lit.clear();
    inSight.clear();
    // The list is emptied before it runs, so each undo runs once and a second Clear does nothing.
    const auto steps = std::exchange(undoing, {});
    // Latest first, so that a change made on top of another is taken back before it.
    std::for_each(steps.rbegin(), steps.rend(), Run);
}

} // namespace quorvel
