#pragma once

#include "engine/data/Record.h"
#include "utils/files/CustomConfig.h"
#include "utils/pairs/TwoItemsPair.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

/// A day's or a gift's rewards: names with their amounts. As text, "Coins:20,Hints:1".
using DailyRewards = CustomUtils::TwoItemsPairUtils::Rewards;

namespace DailyRewardV2Configs {

struct WeeklySetConfigSeri {
    /// One reward text a day.
    std::vector<std::string> WeeklySet;
};
QUORVEL_RECORD(WeeklySetConfigSeri, WeeklySet)

struct GiftConfigSeri {
    int DayRequire = 0;
    std::string Rewards;
};
QUORVEL_RECORD(GiftConfigSeri, DayRequire, Rewards)

struct DailyRewardV2ConfigSeri {
    bool UseOldDailyReward = false;
    std::vector<WeeklySetConfigSeri> WeeklySets;
    std::vector<GiftConfigSeri> Gifts;
    /// Tile ids joined by ",".
    std::string GiftTileIds;
};
QUORVEL_RECORD(DailyRewardV2ConfigSeri, UseOldDailyReward, WeeklySets, Gifts, GiftTileIds)

/// Seven days, index 0 being day 1.
class WeeklySetConfig : public CustomUtils::CustomConfig<WeeklySetConfig, WeeklySetConfigSeri> {
public:
    using Seri = WeeklySetConfigSeri;
    std::vector<DailyRewards> WeeklySet;

protected:
    void fromSeriModify(const std::optional<Seri>& seri) override;
    void toSeriModify(Seri& seri) const override;
};

class GiftConfig : public CustomUtils::CustomConfig<GiftConfig, GiftConfigSeri> {
public:
    using Seri = GiftConfigSeri;
    /// The claimed days at which the gift is due.
    int DayRequire = 0;
    DailyRewards Rewards;

protected:
    void fromSeriModify(const std::optional<Seri>& seri) override;
    void toSeriModify(Seri& seri) const override;
};

/// The calendar: weekly sets of seven days, and gifts that fall due, in list order, after a number of claimed days.
class DailyRewardV2Config : public CustomUtils::CustomConfig<DailyRewardV2Config, DailyRewardV2ConfigSeri> {
public:
    using Seri = DailyRewardV2ConfigSeri;

    /// Nothing when the text is no configuration at all; a reward text within it that does not read is an empty
    /// list, and logged.
    static std::optional<DailyRewardV2Config> Parse(std::string_view json);

    bool UseOldDailyReward = false;
    std::vector<WeeklySetConfig> WeeklySets;
    std::vector<GiftConfig> Gifts;
    /// The decoration tiles that a gift with a "Tile" reward may grant, in order of preference.
    std::vector<int> GiftTileIds;

    /// The length of the gift bar: the largest DayRequire.
    int GetMaxGiftDayCount() const;

protected:
    void fromSeriModify(const std::optional<Seri>& seri) override;
    void toSeriModify(Seri& seri) const override;
};

} // namespace DailyRewardV2Configs

namespace DailyRewardV2Setting {

inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Hints = "Hints";
inline constexpr std::string_view Bees = "Bees";
inline constexpr std::string_view Firecrackers = "Firecrackers";
inline constexpr std::string_view Bullseyes = "Bullseyes";
inline constexpr std::string_view Beetime = "Beetime";
/// Gifts only: one decoration tile of GiftTileIds.
inline constexpr std::string_view Tile = "Tile";

inline constexpr auto earn_virtual_currency_fromParam = "Reward_30days";
inline constexpr auto daily_reward_v2 = "daily_reward_v2";
/// In the data folder.
inline constexpr auto CacheConfigPath = "DailyRewardV2/config_cache.json";
inline constexpr auto LocalDataPath = "DailyRewardV2/data.json";

std::string reward_id_COLLECT_DAILY_REWARD(int day);
std::string reward_id_COLLECT_30DAY_REWARD(int giftDay, int count);

DailyRewardV2Configs::DailyRewardV2Config DefaultConfig();

} // namespace DailyRewardV2Setting

} // namespace quorvel
