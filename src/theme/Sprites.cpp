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

Sprite Ranks::Trophy(int place)
{
    static constexpr std::array<std::string_view, TrophyCount> Cups{
        "art/events/trophy-gold", "art/events/trophy-silver", "art/events/trophy-bronze"};
    return Sprite::Load(Cups[std::size_t(std::clamp(place, 0, TrophyCount - 1))]);
}

Sprite Ranks::Title(int place)
{
    return Sprite::Load(fmt::format("art/events/title-{}", std::clamp(place, 0, TitleCount - 1) + 1));
}

std::vector<Sprite> InlineSprites()
{
    return {Emoji::Coin(),     Emoji::EventToken(), Emoji::Hint(),    Emoji::Firecracker(),
            Emoji::Bullseye(), Emoji::Bee(),        Art::RemoveAds(), Art::FreeBeeTime()};
}

} // namespace quorvel::theme
