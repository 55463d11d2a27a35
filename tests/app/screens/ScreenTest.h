#pragma once

#include "app/screens/HomeScreenTest.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/hubs/GameEvents.h"
#include "platform/Platform.h"

namespace quorvel {

/// A new player's home screen, with a record of what leaves the game.
class ScreenTest : public HomeScreenTest {
protected:
    struct Browser : AddressOpener {
        void OpenWebAddress(const std::string& address) override { Opened.push_back(address); }
        std::vector<std::string> Opened;
    };

    ScreenTest()
    {
        Platform().addressOpener = browser;
        GameE().ButtonTap.Add(owner, [this](const auto& id) { taps.emplace_back(id); });
    }

    static bool CanTap(std::string_view target) { return Sight().Find(target).has_value(); }

    /// As on a build without a help desk.
    void RemoveHelpDesk()
    {
        Scene::Root().Find("HelpDeskManager")->Destroy();
        device.Step();
    }

    std::shared_ptr<Browser> browser = std::make_shared<Browser>();
    std::vector<std::string> taps;
};

} // namespace quorvel
