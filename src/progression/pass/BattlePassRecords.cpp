/*
 * Turns reward texts into reward configs and back, and answers what a player has claimed or may
 * still claim on a pass's two tracks. An event type's texts go through `ApplySerializeDataToData`,
 * which parses each pair and then stamps every reward with its level and track. The player's state
 * holds no rewards itself: its methods take the event type and match its pairs by index against
 * the two claim lists. The texts must therefore be applied before such a query, or the tracks are
 * empty. `UnboxRewards` finally sums a list of rewards into item totals.
 */
#include "progression/pass/BattlePassRecords.h"

#include "events/schedule/EventTypeFields.h"
#include "utils/math/CalculatingUtils.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace quorvel::CustomUtils::BattlePass {
namespace {

using TimelineConfigV2::ReadText;

// The pieces are views into `text`, so the text must outlive them. Empty pieces are kept: "a,,b"
// gives three, and an empty text gives one empty piece, which the parsers then reject.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return pieces;
        from = at + 1;
    }
}

std::string WithoutBlanks(std::string_view text)
{
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), [](char c) { return c != ' '; });
    return kept;
}

// `from_chars` stops at the first character it can't read, so the check on `end` is what refuses
// "12a". Blanks, a leading plus and a number too large for int are refused as well; a minus sign
// is accepted.
int ParseInt(std::string_view text, std::string_view what)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument(std::string(what) + " \"" + std::string(text) + "\" is no whole number");
    return value;
}

float ParseReal(std::string_view text)
{
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument("the reminder percentage \"" + std::string(text) + "\" is no number");
    return value;
}

// Only one level of braces is read: "{" opens the bundle's items, and the last character closes it.
void ReadPieces(RewardMap& map, const std::vector<std::string_view>& pieces)
{
    for (const std::string_view raw : pieces) {
        // The views made below point into `piece`, which stays alive until the recursive call
        // returns.
        const std::string piece = WithoutBlanks(raw);
        if (const std::size_t brace = piece.find('{'); brace != std::string::npos) {
            std::string_view inner = std::string_view(piece).substr(brace + 1);
            if (!inner.empty())
                inner.remove_suffix(1);
            ReadPieces(map, Split(inner, ','));
            continue;
        }
        if (const std::vector<std::string_view> items = Split(piece, ','); items.size() > 1) {
            ReadPieces(map, items);
            continue;
        }
        const std::vector<std::string_view> parts = Split(piece, ':');
        if (parts.size() < 2)
            throw std::invalid_argument("the reward \"" + piece + "\" has no amount");
        // Adding instead of assigning sums an item that is named twice: Coins:5,Coins:3 gives
        // Coins 8.
        map[std::string(parts[0])] += ParseInt(parts[1], "the amount");
    }
}

std::string ItemsLine(const RewardMap& map)
{
    std::string line;
    for (const auto& [name, amount] : map) {
        if (!line.empty())
            line += ',';
        line += name + ':' + std::to_string(amount);
    }
    return line;
}

/// The claim value at `level` of a track is above 0.
bool IsMarked(const std::vector<int>& claims, int level)
{
    return level >= 0 && level < int(claims.size()) && claims[std::size_t(level)] > 0;
}

// Grows the list with zeros up to the level, so marking level 2 in an empty list gives 0, 0, 1.
// `level` must not be negative.
void Mark(std::vector<int>& claims, int level)
{
    if (int(claims.size()) <= level)
        claims.resize(std::size_t(level) + 1, 0);
    claims[std::size_t(level)] = 1;
}

} // namespace

// The name is what stands before the first colon, unless a brace comes first or a comma shows a
// nameless list. Box1:{Coins:100,Hints:2} is named Box1, while {Coins:100} has its brace before
// its colon and stays nameless. Braces make a bundle even around one item.
BPRewardConfig& BPRewardConfig::FromRawString(std::string_view text)
{
    const std::size_t brace = text.find('{');
    const std::size_t colon = text.find(':');
    if (brace != std::string_view::npos)
        RewardName = colon < brace ? std::string(text.substr(0, colon)) : std::string();
    else if (text.find(',') != std::string_view::npos)
        RewardName.clear();
    else
        RewardName = std::string(text.substr(0, colon));
    // Cleared first because `ReadPieces` adds to what is there; an object read twice would
    // otherwise sum both texts.
    MultiRewards = {};
    ReadPieces(MultiRewards, {text});
    SingleRewardAmount = 0;
    if (brace != std::string_view::npos) {
        IsMultiReward = true;
        return *this;
    }
    IsMultiReward = MultiRewards.size() > 1;
    if (!IsMultiReward) {
        // The map's keys have lost their blanks but `RewardName` has not, so a single reward with
        // a blank in its name is not found and throws. So does a nameless list that sums up to one
        // item, such as Coins:1,Coins:2.
        const auto found = MultiRewards.find(RewardName);
        if (found == MultiRewards.end())
            throw std::invalid_argument("the reward \"" + std::string(text) + "\" does not name its item");
        SingleRewardAmount = found->second;
    }
    return *this;
}

// A nameless bundle is written without braces, so {Coins:100} comes out as Coins:100 and reads
// back as a single reward.
std::string BPRewardConfig::ToRawString() const
{
    if (!IsMultiReward)
        return RewardName + ':' + std::to_string(SingleRewardAmount);
    if (RewardName.empty())
        return ItemsLine(MultiRewards);
    return RewardName + ":{" + ItemsLine(MultiRewards) + '}';
}

void BPRewardConfig::SetMetadata(bool isFinalPremiumReward, bool isPremium, int rewardLevel)
{
    IsFinalPremiumReward = isFinalPremiumReward;
    IsPremium = isPremium;
    RewardLevel = rewardLevel;
}

// In 10|Coins:100|Box1:{Coins:50,Hints:2} the level needs 10 keys. Blanks are dropped from the
// rewards but not from the key count, where one makes it throw. Parts after the third are ignored.
BPRewardPairConfig& BPRewardPairConfig::FromRawString(std::string_view text)
{
    const std::vector<std::string_view> parts = Split(text, '|');
    if (parts.size() < 3)
        throw std::invalid_argument("the reward pair \"" + std::string(text) + "\" has fewer than three parts");
    KeyRequire = ParseInt(parts[0], "the key count");
    NormalReward.FromRawString(parts[1]);
    PremiumReward.FromRawString(parts[2]);
    return *this;
}

std::string BPRewardPairConfig::ToRawString() const
{
    return std::to_string(KeyRequire) + '|' + NormalReward.ToRawString() + '|' + PremiumReward.ToRawString();
}

// Coins:100 together with Box1:{Coins:50,Hints:2} gives Coins 150 and Hints 2; the bundle's own
// name is lost.
RewardMap UnboxRewards(const std::vector<BPRewardConfig>& rewards)
{
    RewardMap map;
    for (const BPRewardConfig& reward : rewards) {
        if (reward.IsMultiReward) {
            for (const auto& [name, amount] : reward.MultiRewards)
                map[name] += amount;
        } else {
            map[reward.RewardName] += reward.SingleRewardAmount;
        }
    }
    return map;
}

RewardMap UnboxRewards(const BPRewardConfig& reward)
{
    return UnboxRewards(std::vector{reward});
}

// The record.

BattlePassPlayingData BattlePassPlayingData::Copy() const
{
    BattlePassPlayingData copy = *this;
    copy.IsWaitingForClaimOldRewards = false;
    copy.IsWaitingForNewBattlePass = false;
    copy.IsWaitingForAnnounceEnded = false;
    copy.IsWaitingForClaimFinalPremiumReward = false;
    return copy;
}

bool BattlePassPlayingData::IsClaimed(int level, bool isPremium) const
{
    return IsMarked(isPremium ? ClaimedPremiums : ClaimedNormals, level);
}

bool BattlePassPlayingData::IsContainsUnclaimedRewards(const BPEventType& eventType, bool includeFinalReward,
                                                       int customLevel) const
{
    // Held to the last pair, since a level past the track would find missing indexes and count
    // them as unclaimed. With no pairs this is -1 and the loop does not run.
    const int level = std::min(customLevel == -1 ? Level : customLevel, int(eventType.Rewards.size()) - 1);
    const auto hasUnclaimed = [level](const std::vector<int>& claims) {
        for (int i = 0; i <= level; ++i) {
            if (!IsMarked(claims, i))
                return true;
        }
        return false;
    };
    if (hasUnclaimed(ClaimedNormals))
        return true;
    if (!Premium)
        return false;
    if (hasUnclaimed(ClaimedPremiums))
        return true;
    return includeFinalReward && !FinalClaimed;
}

// Each flag narrows or widens the list on its own. `checkIsBoughtPremium` drops the premium track
// and the final reward for a player without premium; when it is false they are listed as if
// premium were bought.
std::vector<BPRewardConfig> BattlePassPlayingData::GetTotalRewards(const BPEventType& eventType, bool unclaimedOnly,
                                                                   bool checkReachedLevel, bool addNormalRewards,
                                                                   bool addPremiumRewards, bool addFinalPremium,
                                                                   bool checkIsBoughtPremium, int customLevel) const
{
    const int level = customLevel == -1 ? Level : customLevel;
    std::vector<BPRewardConfig> list;
    const auto addTrack = [&](bool isPremium) {
        if (isPremium && checkIsBoughtPremium && !Premium)
            return;
        for (int i = 0; i < int(eventType.Rewards.size()); ++i) {
            if (checkReachedLevel && i > level)
                continue;
            if (unclaimedOnly && IsClaimed(i, isPremium))
                continue;
            list.push_back(eventType.GetReward(i, isPremium));
        }
    };
    if (addNormalRewards)
        addTrack(false);
    if (addPremiumRewards)
        addTrack(true);
    // Stable, so that a level's normal reward comes before its premium one.
    std::ranges::stable_sort(list, {}, &BPRewardConfig::RewardLevel);
    // The final reward is added after the sort because its level is -1 and would otherwise put it
    // first. Neither the reached level nor `customLevel` holds it back.
    const bool skipFinal = !addFinalPremium || (checkIsBoughtPremium && !Premium) || (unclaimedOnly && FinalClaimed);
    if (!skipFinal)
        list.push_back(eventType.FinalPremiumReward);
    return list;
}

// With `checkIsBoughtPremium` false, this also gives a player without premium the total waiting on
// that track.
RewardMap BattlePassPlayingData::GetAllUnclaimedRewardsUnboxed(const BPEventType& eventType,
                                                               bool checkIsBoughtPremium) const
{
    return UnboxRewards(GetTotalRewards(eventType, true, true, false, true, true, checkIsBoughtPremium, -1));
}

bool BattlePassPlayingData::IsPlayerClaimedAnyReward() const
{
    return std::ranges::find(ClaimedNormals, 1) != ClaimedNormals.end() ||
           std::ranges::find(ClaimedPremiums, 1) != ClaimedPremiums.end();
}

// `Premium` must already be set for the premium track and the final reward to be marked; without
// it only the normal track is.
void BattlePassPlayingData::SetClaimedAllRewards(const BPEventType& eventType, bool includeFinalPremiumReward)
{
    const int last = std::min(Level, int(eventType.Rewards.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        Mark(ClaimedNormals, i);
        if (Premium)
            Mark(ClaimedPremiums, i);
    }
    if (Premium && includeFinalPremiumReward)
        FinalClaimed = true;
}

// With 3 days passed and a first claim on day 1 this gives 2. Before any claim the stored day is
// -1, so the result is one more than the days passed.
int BattlePassPlayingData::GetNDaySince1stTimeCollectAnyReward(const BPEvent& playingConfig, DateTime now) const
{
    return playingConfig.CalculateNDaysPassed(now) - FirstTimeCollectRewardDay;
}

// The event type.

void BPEventType::ApplySerializeDataToData()
{
    // The derived lists are emptied first, so applying the texts again replaces the track and does
    // not lengthen it.
    Rewards.clear();
    for (const std::string& text : rewards)
        Rewards.push_back(BPRewardPairConfig{}.FromRawString(text));
    // An empty text throws here, so the final reward must come from the type itself or from the
    // default config.
    FinalPremiumReward = BPRewardConfig{}.FromRawString(finalPremiumReward);
    RemindDaysPercents.clear();
    if (!remindDayPercents.empty()) {
        const std::string compact = WithoutBlanks(remindDayPercents);
        // "50, 80" becomes 0.5 and 0.8. `compact` is a named variable because the pieces are views
        // into it.
        for (const std::string_view piece : Split(compact, ','))
            RemindDaysPercents.push_back(ParseReal(piece) / 100.0f);
    }
    // The reward texts carry no level or track, and `GetTotalRewards` sorts by the level set here.
    for (int i = 0; i < int(Rewards.size()); ++i) {
        Rewards[std::size_t(i)].NormalReward.SetMetadata(false, false, i);
        Rewards[std::size_t(i)].PremiumReward.SetMetadata(false, true, i);
    }
    FinalPremiumReward.SetMetadata(true, true, -1);
}

// Returns 0 for a level outside the track, unlike `GetReward`, which throws std::out_of_range.
int BPEventType::GetKeyRequireAtLevel(int level) const
{
    return level >= 0 && level < int(Rewards.size()) ? Rewards[std::size_t(level)].KeyRequire : 0;
}

// A negative level turns into a huge index, so `at` throws for it too. The reference holds only
// until the track is rebuilt.
const BPRewardConfig& BPEventType::GetReward(int level, bool isPremium) const
{
    const BPRewardPairConfig& pair = Rewards.at(std::size_t(level));
    return isPremium ? pair.PremiumReward : pair.NormalReward;
}

// An empty field counts as not given, so a type can't blank out a default text. The reward list is
// taken whole or not at all, never level by level. Only texts are filled, so this must come before
// `ApplySerializeDataToData` for the derived fields to show it.
void BPEventType::applySerializeDataFromDefaultConfig(const BPEventType& defaultConfig)
{
    if (rewards.empty())
        rewards = defaultConfig.rewards;
    for (auto field :
         {&BPEventType::finalPremiumReward, &BPEventType::remindDayPercents, &BPEventType::Title, &BPEventType::KeyName,
          &BPEventType::TutDes01, &BPEventType::TutDes02, &BPEventType::TutDes03, &BPEventType::ThemeStyle}) {
        if ((this->*field).empty())
            this->*field = defaultConfig.*field;
    }
}

void BPEventType::readOwn(const Json& object)
{
    rewards = ReadTexts(object, "rewards");
    finalPremiumReward = ReadText(object, "finalPremiumReward");
    remindDayPercents = ReadText(object, "remindDayPercents");
    Title = ReadText(object, "Title");
    KeyName = ReadText(object, "KeyName");
    TutDes01 = ReadText(object, "TutDes01");
    TutDes02 = ReadText(object, "TutDes02");
    TutDes03 = ReadText(object, "TutDes03");
    ThemeStyle = ReadText(object, "ThemeStyle");
}

// The keys must match those in `readOwn`. The parsed fields are left out, as they can be derived
// again from these texts.
void BPEventType::writeOwn(Json::Object& object) const
{
    object.emplace_back("rewards", WriteTexts(rewards));
    object.emplace_back("finalPremiumReward", finalPremiumReward);
    object.emplace_back("remindDayPercents", remindDayPercents);
    object.emplace_back("Title", Title);
    object.emplace_back("KeyName", KeyName);
    object.emplace_back("TutDes01", TutDes01);
    object.emplace_back("TutDes02", TutDes02);
    object.emplace_back("TutDes03", TutDes03);
    object.emplace_back("ThemeStyle", ThemeStyle);
}

// The scheduled pass.

std::vector<int> BPEvent::RemindDays() const
{
    std::vector<int> days;
    if (EventType) {
        for (const float percent : EventType->RemindDaysPercents)
            days.push_back(CalculateNDaysPassedFromPercent(percent));
    }
    return days;
}

int BPEvent::CalculateNDaysPassedFromPercent(float percent) const
{
    return CalculateNDaysPassedFromPercentCustom(TotalNDaysBattlePass(), percent);
}

// `percent` is a fraction, already divided by 100: 10 days at 0.25 make 2.5, which rounds to day
// 2.
int BPEvent::CalculateNDaysPassedFromPercentCustom(int nDays, float percent)
{
    return CalculatingUtils::Round(float(nDays) * percent);
}

} // namespace quorvel::CustomUtils::BattlePass
