#pragma once

#include "monetization/store/SpendingProfile.h"
#include "utils/singletons/Singleton.h"

namespace quorvel {

/// The table of spending profiles: built in, replaced by the title data "monetization_config_android", which is
/// cached for a start without the server.
class LiveOpsMonetizationManager : public Singleton<LiveOpsMonetizationManager> {
public:
    static std::string GetKeyMonetizationCloud() { return LiveOpsMonetizationConfig::MonetizationCloudFile; }

    /// `isCloud` does not change what is read: the login's text when there is one, else the cache.
    void LoadMonetizationConfigCloud(bool isCloud);
    const std::vector<SpendingProfile>& SpendingProfileData() const { return MonetData.SpendingProfileData; }

    MonetizationData MonetData{LiveOpsMonetizationConfig::GetSpendingProfileDefault()};

private:
    void OnRegistered() override;
};

} // namespace quorvel
