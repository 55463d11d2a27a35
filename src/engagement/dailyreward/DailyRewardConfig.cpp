/*
 * Turns the calendar's JSON text into typed configuration and back, and supplies the built-in
 * default. Parse reads the whole text into plain Seri records first; the fromSeriModify methods
 * then fill the runtime classes, turning each reward text into name and amount pairs. The
 * toSeriModify methods go the other way and append to the lists they are given. The reward id
 * helpers only format strings for the reward events.
 */
#include "engagement/dailyreward/DailyRewardConfig.h"

#include "utils/text/NumberText.h"
#include "utils/text/Splitting.h"
#include "utils/text/StringUtils.h"

#include <algorithm>

namespace quorvel {

namespace DailyRewardV2Configs {

namespace {

DailyRewards ReadRewards(std::string_view text)
{
    return CustomUtils::TwoItemsPairUtils::ToRewardsTwoItemsPairs(text);
}

std::string WriteRewards(const DailyRewards& rewards)
{
    return CustomUtils::TwoItemsPairUtils::ToRewardsString(rewards);
}

} // namespace

// A missing record leaves the week empty. Otherwise one entry is pushed for each text, so a day
// whose text yields no rewards still takes its place and later days keep their index.
void WeeklySetConfig::fromSeriModify(const std::optional<Seri>& seri)
{
    WeeklySet.clear();
    if (!seri)
        return;
    for (const std::string& day : seri->WeeklySet)
        WeeklySet.push_back(ReadRewards(day));
}

void WeeklySetConfig::toSeriModify(Seri& seri) const
{
    for (const DailyRewards& day : WeeklySet)
        seri.WeeklySet.push_back(WriteRewards(day));
}

// Both fields are assigned on either path, so nothing of an earlier value survives: a missing
// record gives DayRequire 0 and no rewards.
void GiftConfig::fromSeriModify(const std::optional<Seri>& seri)
{
    DayRequire = seri ? seri->DayRequire : 0;
    Rewards = seri ? ReadRewards(seri->Rewards) : DailyRewards{};
}

void GiftConfig::toSeriModify(Seri& seri) const
{
    seri.DayRequire = DayRequire;
    seri.Rewards = WriteRewards(Rewards);
}

std::optional<DailyRewardV2Config> DailyRewardV2Config::Parse(std::string_view json)
{
    Result<Seri> seri = quorvel::FromJson<Seri>(json);
    // Only JSON that does not read as the record ends here; callers take the empty result as the
    // sign to fall back to another configuration.
    if (!seri)
        return std::nullopt;
    DailyRewardV2Config config;
    config.FromSeri(*seri);
    return config;
}

// Starts from 0, so an empty gift list gives 0 and callers that divide by the result must check
// for it. The gifts need not be sorted: 8, 30, 15 gives 30.
int DailyRewardV2Config::GetMaxGiftDayCount() const
{
    int most = 0;
    for (const GiftConfig& gift : Gifts)
        most = std::max(most, gift.DayRequire);
    return most;
}

void DailyRewardV2Config::fromSeriModify(const std::optional<Seri>& seri)
{
    *this = {};
    if (!seri)
        return;
    UseOldDailyReward = seri->UseOldDailyReward;
    for (const WeeklySetConfig::Seri& set : seri->WeeklySets)
        WeeklySets.push_back(WeeklySetConfig{}.FromSeri(set));
    for (const GiftConfig::Seri& gift : seri->Gifts)
        Gifts.push_back(GiftConfig{}.FromSeri(gift));
    // The tile ids travel as one comma-joined text, so "5,9" becomes the list 5, 9. The order
    // matters, because the first id that the player does not own is the one granted.
    GiftTileIds =
        CustomUtils::StringUtils::SplitToList(seri->GiftTileIds, ",", CustomUtils::StringUtils::ToInt, true, true);
}

void DailyRewardV2Config::toSeriModify(Seri& seri) const
{
    seri.UseOldDailyReward = UseOldDailyReward;
    for (const WeeklySetConfig& set : WeeklySets)
        seri.WeeklySets.push_back(set.ToSeri());
    for (const GiftConfig& gift : Gifts)
        seri.Gifts.push_back(gift.ToSeri());
    for (const int id : GiftTileIds)
        CustomUtils::StringUtils::AppendCustom(seri.GiftTileIds, std::to_string(id), ",");
}

} // namespace DailyRewardV2Configs

namespace DailyRewardV2Setting {

std::string reward_id_COLLECT_DAILY_REWARD(int day)
{
    return "day_" + std::to_string(day);
}

// The count keeps repeated receipts of the same gift apart: the gift of day 8, received for the
// second time, gives "day_8_2".
std::string reward_id_COLLECT_30DAY_REWARD(int giftDay, int count)
{
    return "day_" + std::to_string(giftDay) + "_" + std::to_string(count);
}

// Four sets of seven days make 28, while the last gift needs 30 claimed days. A player who starts
// at the first set and misses no day therefore claims days 29 and 30 from the first set again.
DailyRewardV2Configs::DailyRewardV2Config DefaultConfig()
{
    using namespace DailyRewardV2Configs;
    const auto set = [](std::initializer_list<std::string_view> days) {
        WeeklySetConfig week;
        for (const std::string_view day : days)
            week.WeeklySet.push_back(CustomUtils::TwoItemsPairUtils::ToRewardsTwoItemsPairs(day));
        return week;
    };
    const auto gift = [](int dayRequire, std::string_view rewards) {
        GiftConfig made;
        made.DayRequire = dayRequire;
        made.Rewards = CustomUtils::TwoItemsPairUtils::ToRewardsTwoItemsPairs(rewards);
        return made;
    };
    DailyRewardV2Config config;
    config.WeeklySets = {
        set({"Coins:20", "Hints:1", "Coins:50,Hints:1", "Beetime:3", "Bullseyes:1", "Bees:5",
             "Hints:1,Firecrackers:1,Beetime:5,Coins:50"}),
        set({"Coins:30", "Bees:5", "Firecrackers:1,Coins:35", "Hints:1", "Beetime:5", "Bullseyes:1",
             "Hints:1,Bullseyes:5,Coins:50,Bees:5"}),
        set({"Beetime:5", "Coins:50", "Bees:5,Coins:50", "Bullseyes:1", "Hints:1", "Beetime:5",
             "Hints:1,Firecrackers:1,Beetime:5,Coins:50"}),
        set({"Coins:20", "Bees:5", "Hints:1,Coins:50", "Bullseyes:1", "Beetime:5", "Coins:50",
             "Bullseyes:1,Firecrackers:1,Beetime:5,Coins:50"}),
    };
    config.Gifts = {
        gift(8, "Hints:1,Bullseyes:1,Firecrackers:1"),
        gift(15, "Hints:2,Bullseyes:2,Firecrackers:2"),
        gift(22, "Bees:4,Hints:4,Bullseyes:4,Firecrackers:4"),
        gift(30, "Bees:8,Hints:8,Bullseyes:8,Firecrackers:8,Tile:1"),
    };
    return config;
}

} // namespace DailyRewardV2Setting

} // namespace quorvel
