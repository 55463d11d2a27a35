#pragma once

#include "engine/scene/Component.h"
#include "game/profile/ShopItemData.h"
#include "services/ServiceMgr.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvel::Services {

/// The product catalogue "shop-data", read once per run, in its own order, and handed to whoever asks the hub's
/// GetPackages.
class IAPServices : public IService, public Component {
public:
    IService* Init(const SettingDef& def, ServiceEvents& events) override;
    void Dispose() override;

    const std::vector<ShopItemData>& GetPackages();
    /// For the holiday offers, whose contents come with the day's event.
    std::vector<ShopItemData>& EditPackages()
    {
        GetPackages();
        return *packages;
    }

    /// The SKU with the first occurrence of the store prefix removed.
    static std::string ProceedHolidaySKU(std::string_view sku);
    /// The catalogue's text as products, each named by its key; an error names the product that did not read.
    static Result<std::vector<ShopItemData>> ReadCatalogue(std::string_view text);

private:
    void OnDestroyed() override { Dispose(); }

    std::optional<std::vector<ShopItemData>> packages;
};

} // namespace quorvel::Services
