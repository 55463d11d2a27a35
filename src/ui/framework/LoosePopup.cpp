/*
 * Makes the empty parent for popups that UIManager does not track.
 */
#include "ui/framework/LoosePopup.h"

#include "engine/canvas/Canvas.h"
#include "ui/framework/UIManager.h"

namespace quorvel {

SceneObject& AddLoosePopupObject()
{
    SceneObject& object = UIManager::Instance()->Canvases().CanvasOf(UILayer::Popup).AddChild("LoosePopup");
    // Hidden first, so that the popup added to it is not shown before its Build has run.
    object.SetActive(false).Fill().Add<Canvas>(CanvasManager::ViewOrder(UILayer::Popup));
    return object;
}

} // namespace quorvel
