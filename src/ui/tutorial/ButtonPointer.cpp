/*
 * Points a first-time player at one button by lifting it over a dark panel and standing an arrow
 * beside it. The lift comes first and the panel and arrow follow after a wait, so a caller that
 * closes the pointer early has to stop the returned tween as well as hide it. What a lift changed
 * is kept in a marker component on the lifted object itself, so undoing it needs nothing but that
 * object.
 */
#include "ui/tutorial/ButtonPointer.h"

#include "engine/canvas/Canvas.h"
#include "engine/widgets/Button.h"
#include "theme/Order.h"
#include "ui/kit/Kit.h"
#include "ui/tutorial/TutorialWidgets.h"

namespace quorvel {
namespace {

/// How far right of the button's centre the pointer stands, in world units.
constexpr float ArrowOffset = 2.5f;
/// The arrow's tip, back from where the pointer stands toward the button, in canvas units.
constexpr float TipReach = 110;

/// Marks a canvas that a lift added, with what the object had before, so that the lift can be undone exactly.
class TutorialLayer : public Component {
public:
    // Set only when the object had no canvas; undoing then destroys this one. Otherwise HadCanvas
    // is set and the two former values are put back.
    Ref<Canvas> Added;
    std::optional<int> FormerOrder;
    bool FormerHitTest = true;
    bool HadCanvas = false;
};

} // namespace

kit::Piece PointerArrow(Ref<SceneObject>* arrow)
{
    using namespace kit;
    // The drawing sits off-centre inside the stack, so moving the outer object puts the tip, not
    // the middle, near the target.
    return Stack(PointingArrow(180) | At(Anchor::Center, {-TipReach, 0})) | Named("PointerArrow") | Into(arrow) |
           Hidden();
}

kit::Piece ButtonPointerPanel(Ref<SceneObject>* panel, Ref<SceneObject>* arrow)
{
    using namespace kit;
    return Stack(Veil{}, PointerArrow(arrow)) | Fill() | Order(theme::Order::ButtonPointer) | Named("PointerPanel") |
           Into(panel) | Hidden();
}

void PlaceArrowBeside(SceneObject& arrow, const SceneObject& button)
{
    PlaceArrowAt(arrow, button.Position());
}

void PlaceArrowAt(SceneObject& arrow, Vec2 position)
{
    arrow.SetPosition(position + Vec2{ArrowOffset, 0});
}

Tween ShowButtonPointer(Component& owner, Button& button, SceneObject& panel, SceneObject& arrow, EarlyPress earlyPress)
{
    UIWrapper::SetupLayerTutorial(button.Object(), panel);
    button.SetInteractable(earlyPress == EarlyPress::Taken);
    // Any of the three may be destroyed during the wait, hence the references and the check before
    // use.
    return Tweens::After(owner, 0.9f, [button = Ref(button), panel = Ref(panel), arrow = Ref(arrow)] {
        if (!button || !panel || !arrow)
            return;
        button->SetInteractable(true);
        panel->SetActive(true);
        arrow->SetActive(true);
        PlaceArrowBeside(*arrow, button->Object());
    });
}

void HideButtonPointer(Button& button, SceneObject& panel, SceneObject& arrow)
{
    panel.SetActive(false);
    arrow.SetActive(false);
    UIWrapper::RemoveLayerDecorTutorial(button.Object());
    button.SetInteractable(true);
}

void UIWrapper::SetupLayerTutorial(SceneObject& object, const SceneObject& panel)
{
    const Ref<Canvas> panelCanvas = panel.Get<Canvas>();
    // A panel at order 40 puts the object at 41; a panel with no canvas or no order counts as 0
    // and gives 1.
    SetupLayerTutorial(object, (panelCanvas && panelCanvas->SortingOrder ? *panelCanvas->SortingOrder : 0) + 1);
}

void UIWrapper::SetupLayerTutorial(SceneObject& object, int order)
{
    auto& layer = object.GetOrAdd<TutorialLayer>();
    // A second lift only changes the order. Recording again would save the tutorial's own order as
    // the former one.
    if (!layer.Added && !layer.HadCanvas) {
        if (const Ref<Canvas> existing = object.Get<Canvas>()) {
            layer.HadCanvas = true;
            layer.FormerOrder = existing->SortingOrder;
            layer.FormerHitTest = existing->HitTest;
        } else {
            layer.Added = object.Add<Canvas>();
        }
    }
    Canvas& canvas = *object.Get<Canvas>();
    canvas.SortingOrder = order;
    canvas.HitTest = true;
}

void UIWrapper::RemoveLayerDecorTutorial(SceneObject& object)
{
    const Ref<TutorialLayer> layer = object.Get<TutorialLayer>();
    if (!layer)
        return;
    if (layer->Added) {
        layer->Added->DestroyComponent();
    } else if (const Ref<Canvas> canvas = object.Get<Canvas>(); canvas && layer->HadCanvas) {
        canvas->SortingOrder = layer->FormerOrder;
        canvas->HitTest = layer->FormerHitTest;
    }
    // With the marker gone, the next lift records the object's state afresh.
    layer->DestroyComponent();
}

} // namespace quorvel
