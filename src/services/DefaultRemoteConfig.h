#pragma once

#include "engine/data/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/hubs/RemoteConfig.h"

#include <string>

namespace quorvel {

/// A second set of remote-configuration defaults (store deals, cross-promotion, links, ad capping, a level list),
/// handed as one map to whoever handles `ServiceEvents.FBAddDictionaryToDefault`. Until someone does, it checks each
/// frame and builds nothing.
class DefaultRemoteConfig : public Component {
public:
    static constexpr auto REMOVE_ADS_IAP_KEY = "remove_ads_iap";
    static constexpr auto REMOVE_IAP_FOR_APP_REVIEW = "remove_ads_iap_app_review";
    static constexpr auto AB_HEALTH_CHECK = "ab_health_check";
    static constexpr auto ADS_TIME_CAPPED = "ads_time_capped";
    static constexpr auto VERSION_KEY = "android_version";
    static constexpr auto SOCIAL_PAGE_APP_URL = "android_fb_url";
    static constexpr auto SOCIAL_PAGE_URL = "default_fb_url";
    static constexpr auto CPC_URL = "cpc_url";
    static constexpr auto HIGHLY_CHURN = "highly_churn";
    static constexpr auto XPROMO_NAME = "xpromo_name";
    static constexpr auto XPROMO_LINK = "xpromo_link";
    static constexpr auto XPROMO_DIRECT_LINK = "xpromo_direct_link";

    /// The map in the order it is built.
    static OrderedMap<std::string, IConfigValue> BuildDefaults();

    /// Hands the map over when someone takes it, and then stops.
    void AddDefaultKey();

    bool NeedAddDefault() const { return needAddDefault; }

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    bool needAddDefault = true;
};

} // namespace quorvel
