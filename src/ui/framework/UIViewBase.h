#pragma once

#include "engine/scene/SceneObject.h"
#include "ui/framework/UIData.h"
#include "ui/kit/Piece.h"

namespace quorvel {

/// The base of every screen and popup. Its object fills its layer. A hidden view keeps its subscriptions.
class UIViewBase : public Component {
public:
    /// The view's template: composes its pieces and fills its fields. It runs before any hook, when the view may not
    /// yet look at the rest of the game.
    virtual void Build() {}

    /// Shows it. An override calls this first and then reads its data. A shown view can be opened again.
    virtual void OpenView(const UIData& data);
    virtual void CloseView(bool isDestroy);

protected:
    /// Once, when the view is first shown: Init, then AddListener.
    void OnCreated() override;
    void OnDestroyed() override { RemoveListener(); }

    virtual void Init() {}
    virtual void AddListener() {}
    /// Only for what does not end with the view by itself, as its subscriptions do.
    virtual void RemoveListener() {}

    void Compose(const auto& frame, const auto&... pieces) { kit::Compose(Object(), frame, pieces...); }
};

} // namespace quorvel
