#pragma once

#include "engine/scene/Component.h"
#include "ui/ports/HelpDeskPort.h"
#include "ui/screens/popups/PopupAction.h"
#include "utils/singletons/Singleton.h"

#include <optional>
#include <string>

namespace quorvel {

/// The support pages, installed with the game (resource names, from assets/services/support.json).
struct SupportPages {
    std::string FaqPage;
    std::string DownloadPage;
    std::string PackageName;

    static const SupportPages& Get();
};

/// Migrates the saved state when the data version of the build changes.
class GameVersionUpdate : public Component {
public:
    static constexpr int currentVersion = 5;
    static constexpr auto PlayerPrefVersion = "PlayerPrefVersion";
    static constexpr auto NewUserFromVersion1_8_0 = "NewUserFromVersion1_8_0";

protected:
    void OnStart() override;
};

/// The required build, from title data: an older build opens a popup that leads to the download page, and the game
/// goes no further.
class BackendVersionManager : public Singleton<BackendVersionManager> {
public:
    static constexpr auto BackendKeyProduction = "playfab_version";
    static constexpr auto BackendKeyTest = "playfab_version_test";

    static std::string GetKeyCloud() { return BackendKeyProduction; }
    /// True when the popup has opened: then nothing else is to be loaded. `titleData` is the text under the key.
    bool LoadConfigCloud_IsShowPopupUpdate(const std::optional<std::string>& titleData);
    void OnUpdateButtonClick();

    /// The popup as the manager builds it; showing it sets its OK action and keeps it open after the button.
    PopupInfo UpdatePopupInfo{.Datas = PopupAction::PopupData{
                                  .label = "UPDATE REQUIRED",
                                  .message = "New version is available.<br>Visit the store to download and update.",
                                  .okButtonText = "UPDATE",
                                  .switchButtonColor = true,
                                  .isCloseAfterClick = true,
                                  .isForceShowCloseButton = false}};

private:
    std::string localVersion;
    std::string cloudVersion;
};

/// The frequently asked questions: our own page, installed with the game and opened in the browser once the manager
/// has started.
class HelpDeskManager : public Singleton<HelpDeskManager>, public HelpDeskPort {
public:
    /// Does nothing before the manager is installed.
    void Show() override;
    bool IsInstalled() const { return installed; }

protected:
    void OnStart() override;

private:
    Routine Install();

    bool installed = false;
};

} // namespace quorvel
