/*
 * Builds a closable black overlay out of small helpers that each add one piece to a target and
 * return it for further setup. CreateBlackCanvas chains them: a canvas object, a filled background
 * under it, then a button under the background whose click destroys the canvas object.
 */
#include "utils/debug/CheatUtils.h"

#include "engine/scene/Scene.h"
#include "engine/text/TextLabel.h"
#include "utils/routines/ActionUtils.h"
#include "utils/widgets/WidgetUtils.h"

namespace quorvel::CustomUtils::CheatUtils {
namespace {

constexpr int OverlayOrder = 2100;
constexpr Color Black{0, 0, 0};

} // namespace

void CreateBlackCanvas()
{
    SceneObject& overlay = Scene::Root().AddChild("Canvas");
    add100Canvas(overlay);
    const Image& background = addBlackImage(overlay.AddChild("BG").Fill());
    // The handler keeps a reference to the overlay, which is the button's own ancestor, so a click
    // destroys the object that the button hangs under.
    createTopRightButton(background.Object(), "X", [&overlay] { overlay.Destroy(); });
}

Canvas& add100Canvas(Target target)
{
    return CanvasUtils::SetScreenSpaceCamera(target->Add<Canvas>(OverlayOrder));
}

Image& addBlackImage(Target target)
{
    return target->Add<Image>(Sprite::Solid(), Black);
}

Button& createTopRightButton(Target parent, std::string text, Action action)
{
    SceneObject& object = parent->AddChild("Button");
    // Anchor and pivot share the top right corner, so the 120 by 120 square lies inside the parent
    // instead of straddling its edge.
    object.Place(Anchor::TopRight).SetPivot(Anchor::TopRight).SetSizeDelta({120, 120});
    object.Add<Image>(Sprite::Solid()).BlocksPointer = true;
    object.AddChild("Label").Fill().Add<TextLabel>(std::move(text), TextStyle{.size = 40, .color = Black});
    Button& button = object.Add<Button>();
    button.OnClick.Add(button, ActionUtils::ToEngineAction(std::move(action)));
    return button;
}

} // namespace quorvel::CustomUtils::CheatUtils
