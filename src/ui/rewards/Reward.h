#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

enum class RewardType {
    HINT,
    BULLEYES,
    FIRECRACK,
    COIN,
    BEES,
    /// Only ever shown, in the summary of a purchase.
    REMOVEADS,
    /// Counted in minutes.
    BEE_TIME,
};

/// Why a reward popup is shown.
enum class RewardFrom {
    ActionPhase,
    DailyQuest,
    WeeklyEvent,
    IAP,
    FreePiggyBank,
    WordRace,
    BattlePass,
    WatchAdsForHint,
    RequestForHint
};

/// One granted item. Its text form is its name, a colon and the count: "Hints:3".
struct Reward {
    static constexpr std::string_view Hints = "Hints";
    static constexpr std::string_view Bullseyes = "Bullseyes";
    static constexpr std::string_view Firecrackers = "Firecrackers";
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Bees = "Bees";
    static constexpr std::string_view Beetime = "Beetime";

    /// An unknown name stands for coins.
    static RewardType NameToRewardType(std::string_view nameId);
    /// An error for a text with no count, or one that is no 32-bit number.
    static Result<Reward> FromSeriString(std::string seriString);

    /// A kind with no name of its own is written as coins.
    std::string_view RewardTypeToName() const;
    std::string ToSeriString() const;

    bool operator==(const Reward&) const = default;

    RewardType Type = RewardType::COIN;
    int Number = 0;
};

/// Free-bee time, bees and coins lead; the others keep their order.
std::vector<Reward> InShowingOrder(std::vector<Reward> rewards);

namespace UIWrapper {

/// A format for a label, whose "{0}" takes the count.
std::string GetRewardString(RewardType type, bool showIcon);
/// The same for the items of the lucky wheel, by their number there.
std::string GetTokenIconString(int index, bool showIcon);

} // namespace UIWrapper

} // namespace quorvel
