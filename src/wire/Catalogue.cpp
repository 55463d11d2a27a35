/*
 * Turns the catalogue's JSON text into a list of entries and answers questions about SKUs and
 * product ids. ReadCatalogue stores each product id with the store prefix already removed, so
 * FindProduct has to be given an id in that form.
 */
#include "wire/Catalogue.h"

#include "engine/data/Json.h"

#include <algorithm>

namespace quorvel::wire {

std::string StripStorePrefix(std::string_view sku)
{
    std::string stripped(sku);
    if (const std::size_t at = stripped.find(StorePrefix); at != std::string::npos)
        stripped.erase(at, StorePrefix.size());
    return stripped;
}

bool IsNonConsumable(std::string_view sku)
{
    return std::ranges::any_of(NonConsumableNames,
                               [sku](std::string_view name) { return sku.find(name) != std::string_view::npos; });
}

Result<std::vector<CatalogueEntry>> ReadCatalogue(std::string_view text)
{
    const Result<Json> json = Json::Parse(text);
    if (!json || !json->AsObject())
        return Error{"The catalogue is not a JSON object"};
    std::vector<CatalogueEntry> entries;
    for (const auto& [name, product] : *json->AsObject()) {
        if (!product.AsObject())
            return Error{"The catalogue's " + name + " is not an object"};
        const std::string* sku = product["SKU"].AsText();
        const std::optional<std::int64_t> cost = product["Cost"].AsInteger();
        // A SKU that is not text leaves the product id empty and a cost that is not an integer
        // leaves 0, whereas a product that is not an object fails the whole read.
        entries.push_back(
            {.Name = name, .ProductId = StripStorePrefix(sku ? *sku : std::string_view{}), .Cost = cost.value_or(0)});
    }
    return entries;
}

std::optional<CatalogueEntry> FindProduct(const std::vector<CatalogueEntry>& catalogue, std::string_view productId)
{
    // The match is copied out, so the result may outlive the catalogue.
    const auto found = std::ranges::find(catalogue, productId, &CatalogueEntry::ProductId);
    return found == catalogue.end() ? std::nullopt : std::optional(*found);
}

} // namespace quorvel::wire
