#include "monetization/store/LiveOpsMonetizationManager.h"

#include "backend/cloud/GameWrapper.h"
#include "game/hubs/GameEvents.h"
#include "game/ports/CloudSavePort.h"
#include "utils/files/LoadConfigUtils.h"
#include "utils/logging/LogUtils.h"

namespace quorvel {

void LiveOpsMonetizationManager::OnRegistered()
{
    GameE().OnNewDate.Add(*this, [this] { LoadMonetizationConfigCloud(false); });
    RegisterConfigLoader(*this, "LiveOpsMonetizationManager",
                         [this](bool isLoginSuccess) { LoadMonetizationConfigCloud(isLoginSuccess); });
}

void LiveOpsMonetizationManager::LoadMonetizationConfigCloud(bool)
{
    using namespace CustomUtils::LoadConfigUtils;
    std::optional<std::string> cloud;
    if (std::string text = Port<CloudSavePort>().GetResultTitleDataFromCloud(GetKeyMonetizationCloud()); !text.empty())
        cloud = std::move(text);
    std::optional<MonetizationData> read;
    const std::string cache = std::string(LiveOpsMonetizationConfig::FileMonetizationDataLocal) + ".save";
    if (CheckParseCloudConfig_BinaryFormatter(cloud, cache, read) && !read->SpendingProfileData.empty())
        MonetData = *std::move(read);
}

} // namespace quorvel
