#include "services/support/AppSupport.h"

#include "engine/core/Log.h"
#include "engine/data/Record.h"
#include "engine/storage/AuthoredRecord.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "game/PlayerPrefKey.h"
#include "game/play/GameCore.h"
#include "game/profile/UserProfile.h"
#include "platform/Platform.h"
#include "platform/Version.h"
#include "services/GameVersion.h"
#include "ui/screens/popups/PopupAction.h"

#include <charconv>

namespace quorvel {

QUORVEL_RECORD(SupportPages, FaqPage, DownloadPage, PackageName)

namespace {

struct QCBackendVersion {
    std::string AndroidVersion;
    std::string IosVersion;
    bool ForceUpdate = false;
};
QUORVEL_RECORD(QCBackendVersion, AndroidVersion, IosVersion, ForceUpdate)

/// The pages are installed with the game, so that they open offline too.
void OpenInstalledPage(const std::string& resource)
{
    if (const auto file = Resources::Find(resource))
        Platform().addressOpener->OpenFile(*file);
    else
        Log::Error("The support page " + resource + " is not installed");
}

} // namespace

const SupportPages& SupportPages::Get()
{
    static const SupportPages pages = LoadAuthoredRecord<SupportPages>("services/support");
    return pages;
}

void GameVersionUpdate::OnStart()
{
    Ref<GameCore> core = GameCore::Instance();
    Ref<UserProfile> profile = UserProfile::Instance();
    if (!core || !profile)
        return;
    const int oldVerion = Preferences::GetInt(PlayerPrefVersion);
    core->IsShowRemoveAdsSale299 = false;
    core->IsNewUserVersion1_8_0 = Preferences::GetInt(NewUserFromVersion1_8_0) > 0;
    if (currentVersion == oldVerion)
        return;
    // Only the step of this build's data version runs.
    Preferences::SetInt(NewUserFromVersion1_8_0, 1);
    core->IsNewUserVersion1_8_0 = true;
    if (profile->CurrentLevel() > 6000)
        core->IsResetLevel = true;
}

bool BackendVersionManager::LoadConfigCloud_IsShowPopupUpdate(const std::optional<std::string>& titleData)
{
    if (!titleData)
        return false;
    Result<QCBackendVersion> record = FromJson<QCBackendVersion>(*titleData);
    if (!record || !record->ForceUpdate)
        return false;
    localVersion = fmt::format("{0}-{1}", ApplicationVersion(), GameVersion::Get().buildNumber);
    cloudVersion = record->AndroidVersion;
    const auto last = cloudVersion.find_last_of(".-");
    const std::string part = last == std::string::npos ? cloudVersion : cloudVersion.substr(last + 1);
    int required = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), required);
    if (part.empty() || error != std::errc{} || end != part.data() + part.size() ||
        GameVersion::Get().buildNumber >= required)
        return false;
    PopupInfo popup = UpdatePopupInfo;
    popup.OnOkClick = [this] { OnUpdateButtonClick(); };
    // The message has no places for the two versions, so it reads as it stands.
    if (auto* data = std::any_cast<PopupAction::PopupData>(&popup.Datas))
        data->isCloseAfterClick = false;
    UIWrapper::OpenPopupAction(std::move(popup));
    return true;
}

void BackendVersionManager::OnUpdateButtonClick()
{
    // The desktop has no store: the download page says what to get.
    OpenInstalledPage(SupportPages::Get().DownloadPage);
}

void HelpDeskManager::OnStart()
{
    StartRoutine(Install());
}

Routine HelpDeskManager::Install()
{
    co_await NextFrame{};
    installed = true;
}

void HelpDeskManager::Show()
{
    if (installed)
        OpenInstalledPage(SupportPages::Get().FaqPage);
}

} // namespace quorvel
