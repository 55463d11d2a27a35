#include "theme/Sprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace quorvel::theme {

namespace {

Sprite GiftPart(GiftColor color, std::string_view part)
{
    constexpr std::array Names{"honey", "sky", "berry", "leaf"};
    return Sprite::Load(fmt::format("art/gifts/{}-{}", Names.at(static_cast<std::size_t>(color)), part));
}

} // namespace

Sprite Art::GiftBox(GiftColor color)
{
    return GiftPart(color, "box");
}

Sprite Art::GiftBase(GiftColor color)
{
    return GiftPart(color, "base");
}

Sprite Art::GiftLid(GiftColor color)
{
    return GiftPart(color, "lid");
}

Sprite Art::CoinPile(int size)
{
    return Sprite::Load(fmt::format("art/rewards/coin-pile-{}", std::clamp(size, 0, CoinPileCount - 1)));
}

std::vector<Sprite> InlineSprites()
{
    return {Emoji::Coin(),     Emoji::EventToken(), Emoji::Hint(),    Emoji::Firecracker(),
            Emoji::Bullseye(), Emoji::Bee(),        Art::RemoveAds(), Art::FreeBeeTime()};
}

} // namespace quorvel::theme
