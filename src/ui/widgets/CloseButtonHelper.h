#pragma once

#include "engine/scene/SceneObject.h"
#include "ui/kit/Piece.h"

#include <vector>

namespace quorvel {

/// Swaps some objects for others, with the closing sound.
class CloseButtonHelper : public Component {
public:
    void Close();

    std::vector<Ref<SceneObject>> ObjectsToOpen;
    std::vector<Ref<SceneObject>> ObjectsToClose;

private:
    virtual void Hide(SceneObject& object) { object.SetActive(false); }
};

/// Lets an object that has a hide animation play it.
class CloseButtonHelperExtend : public CloseButtonHelper {
    void Hide(SceneObject& object) override;
};

namespace kit {

/// Has a tap on this piece's button, which should be Silent, run a CloseButtonHelper.
Modifier Swapping(Out<CloseButtonHelper> into);

} // namespace kit

} // namespace quorvel
