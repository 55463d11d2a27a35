#include "monetization/store/IAPServices.h"

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/Record.h"
#include "engine/storage/Resources.h"
#include "wire/Catalogue.h"

namespace quorvel::Services {

IService* IAPServices::Init(const SettingDef&, ServiceEvents& events)
{
    // The binding lives as long as the catalogue does, so the hub is not kept: disposing of the list leaves the
    // catalogue answering.
    events.GetPackages.Add(*this, [this] { return GetPackages(); });
    return this;
}

void IAPServices::Dispose()
{
    if (serviceE)
        serviceE->GetPackages.Remove(*this);
    serviceE = nullptr;
}

const std::vector<ShopItemData>& IAPServices::GetPackages()
{
    if (!packages) {
        // The catalogue ships with the game: a build without it is broken, and sells nothing.
        const std::optional<std::string> text = Resources::LoadText("services/title-data/shop-data");
        Result<std::vector<ShopItemData>> read = text ? ReadCatalogue(*text) : Error{"shop-data is missing"};
        if (!read)
            Log::Error("The catalogue could not be read: " + read.Message());
        packages = read ? *std::move(read) : std::vector<ShopItemData>{};
    }
    return *packages;
}

std::string IAPServices::ProceedHolidaySKU(std::string_view sku)
{
    return wire::StripStorePrefix(sku);
}

Result<std::vector<ShopItemData>> IAPServices::ReadCatalogue(std::string_view text)
{
    const Result<Json> json = Json::Parse(text);
    if (!json || !json->AsObject())
        return Error{"The catalogue is not a JSON object"};
    std::vector<ShopItemData> products;
    for (const auto& [name, value] : *json->AsObject()) {
        Result<ShopItemData> read = FromJsonValue<ShopItemData>(value);
        if (!read)
            return Error{name + ": " + read.Message()};
        ShopItemData product = *std::move(read);
        product.Name = name;
        product.SKU = ProceedHolidaySKU(product.SKU);
        products.push_back(std::move(product));
    }
    return products;
}

} // namespace quorvel::Services
