#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// The asset kinds of the event pictures: a feature's enumeration, whose names come from an `AssetName` found beside
/// it (its enumerator names exactly as declared), or plain texts.
template <class T>
concept AssetKind = std::convertible_to<const T&, std::string_view> || requires(const T& asset) {
    {
        AssetName(asset)
    } -> std::convertible_to<std::string_view>;
};

template <AssetKind T>
std::string AssetText(const T& asset)
{
    if constexpr (std::convertible_to<const T&, std::string_view>)
        return std::string(std::string_view(asset));
    else
        return std::string(AssetName(asset));
}

template <AssetKind T>
std::vector<std::string> AssetTexts(const std::vector<T>& assets)
{
    std::vector<std::string> names;
    names.reserve(assets.size());
    for (const T& asset : assets)
        names.push_back(AssetText(asset));
    return names;
}

} // namespace quorvel
