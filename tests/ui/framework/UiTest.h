#pragma once

#include "support/EngineTest.h"
#include "ui/Install.h"
#include "ui/framework/Backkey.h"
#include "ui/framework/ViewRegistry.h"

namespace quorvel {

/// The view framework with no game under it. Register the views, then call Start.
class UiTest : public EngineTest {
protected:
    void Start()
    {
        Scene::Define("Views", [](SceneObject& root) {
            root.AddChild<BackkeyMgr>("BackkeyMgr");
            AddMainCanvas(root);
        });
        Scene::Load("Views");
        Step();
    }
};

} // namespace quorvel
