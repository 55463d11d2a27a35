/*
 * Converts rewards between their type, their name and their text form, orders them for showing and
 * makes the formats of their labels. One table ties each type to a name and an inline sprite, and
 * the lookups in both directions search it from the top, so the first matching row wins. Parsing
 * is strict about the count but lenient about the name.
 */
#include "ui/rewards/Reward.h"

#include <fmt/format.h>

#include <charconv>

namespace quorvel {

namespace {

struct Kind {
    RewardType type;
    std::string_view name;
    int inlineSprite;
};

// Coins come before the removal of ads, so that their shared name reads back as coins.
constexpr std::array Kinds{
    Kind{RewardType::HINT, Reward::Hints, 2},
    Kind{RewardType::BULLEYES, Reward::Bullseyes, 4},
    Kind{RewardType::FIRECRACK, Reward::Firecrackers, 3},
    Kind{RewardType::COIN, Reward::Coins, 0},
    Kind{RewardType::BEES, Reward::Bees, 5},
    Kind{RewardType::REMOVEADS, Reward::Coins, 6},
    Kind{RewardType::BEE_TIME, Reward::Beetime, 7},
};

std::string WithIcon(std::string format, int inlineSprite, bool showIcon)
{
    // The format goes in as an argument, so its own "{0}" survives for the label to fill: "+{0}"
    // with sprite 2 becomes "+{0} <sprite=2>".
    return showIcon ? fmt::format("{} <sprite={}>", format, inlineSprite) : std::move(format);
}

} // namespace

RewardType Reward::NameToRewardType(std::string_view nameId)
{
    const auto* kind = std::ranges::find(Kinds, nameId, &Kind::name);
    return kind == Kinds.end() ? RewardType::COIN : kind->type;
}

Result<Reward> Reward::FromSeriString(std::string seriString)
{
    std::erase(seriString, ' ');
    const std::string_view text = seriString;
    const auto colon = text.find(':');
    std::string_view count = colon == text.npos ? "" : text.substr(colon + 1);
    // Whatever follows a second colon is dropped: "Hints:3:x" counts 3.
    count = count.substr(0, count.find(':'));
    // from_chars takes a minus but no plus, so one plus is removed. "+-3" keeps its plus and
    // fails, where it would otherwise read as -3.
    if (count.starts_with('+') && !count.starts_with("+-"))
        count.remove_prefix(1);

    int number = 0;
    const auto [end, error] = std::from_chars(count.begin(), count.end(), number);
    // The end is compared as well, because from_chars stops happily at the x of "3x". A text with
    // no colon has an empty count and fails here too.
    if (error != std::errc{} || end != count.end())
        return Error{fmt::format("\"{}\" is not a reward.", text)};
    return Reward{NameToRewardType(text.substr(0, colon)), number};
}

std::string_view Reward::RewardTypeToName() const
{
    const auto* kind = std::ranges::find(Kinds, Type, &Kind::type);
    return kind == Kinds.end() ? Coins : kind->name;
}

std::string Reward::ToSeriString() const
{
    return fmt::format("{}:{}", RewardTypeToName(), Number);
}

std::vector<Reward> InShowingOrder(std::vector<Reward> rewards)
{
    static constexpr std::array Leading{RewardType::BEE_TIME, RewardType::BEES, RewardType::COIN};
    // The sort key is the position in Leading, with its end for any other type, so hints, coins,
    // bees becomes bees, coins, hints.
    std::ranges::stable_sort(rewards, {}, [](const Reward& reward) { return std::ranges::find(Leading, reward.Type); });
    return rewards;
}

namespace UIWrapper {

std::string GetRewardString(RewardType type, bool showIcon)
{
    const auto* kind = std::ranges::find(Kinds, type, &Kind::type);
    if (kind == Kinds.end())
        return "+{0}";
    return WithIcon(type == RewardType::BEE_TIME ? "Free bee {0} mins" : "+{0}", kind->inlineSprite, showIcon);
}

std::string GetTokenIconString(int index, bool showIcon)
{
    constexpr std::array InlineSprites{2, 4, 3, 0, 5, 1};
    // An index outside the list gets the plain format, even when an icon is asked for.
    return index >= 0 && index < std::ssize(InlineSprites) ? WithIcon("+{0}", InlineSprites[index], showIcon) : "+{0}";
}

} // namespace UIWrapper

} // namespace quorvel
