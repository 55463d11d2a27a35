/*
 * Reads and writes the event types and keeps the progress record tied to its occurrence. A type is
 * read by readOwn into plain fields and texts, gaps can be filled from a default type, and
 * ApplySerializeDataToData then parses the texts into spin costs and wheel slots. Filling has to
 * come before parsing, or the parsed lists would miss the default texts. WEPlayingData stores an
 * id and a copy of the event, and rebuilds its unsaved helper from these through Synced whenever
 * they differ.
 */
#include "events/weekly/WERecords.h"

#include "utils/timeline/TimelineDates.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>

namespace quorvel {
namespace {

using CustomUtils::TimelineConfigV2::ReadInt;
using CustomUtils::TimelineConfigV2::ReadText;

// The position of a name is its id, so the order must match the ids in RewardChance and the cases
// in WEManager::proceedReward.
constexpr const char* Names[] = {RewardChance::Hints, RewardChance::Bullseyes, RewardChance::Firecrackers,
                                 RewardChance::Coins, RewardChance::Bees,      RewardChance::Tokens};

// Removes spaces inside words too, but no tabs or line breaks.
std::string WithoutSpaces(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// Empty pieces are kept: "10,,20" gives three pieces and an empty text gives one. Callers have to
// skip those they do not want.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return pieces;
        from = at + 1;
    }
}

// The whole text must be one number that fits an int. "-5" reads; "+5", "12a", an empty text and
// an overflowing number throw, with the name in what leading the message.
int Decimal(const std::string& text, const std::string& what)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end)
        throw std::invalid_argument(what + " \"" + text + "\" is no whole number");
    return value;
}

std::vector<int> ReadInts(const Json& object, std::string_view key)
{
    std::vector<int> values;
    if (const Json::Array* array = object[key].AsArray()) {
        // An item that is no integer becomes 0 instead of being dropped, so later items keep their
        // positions. A value that is no array gives an empty list.
        for (const Json& item : *array)
            values.push_back(static_cast<int>(item.AsInteger().value_or(0)));
    }
    return values;
}

std::vector<std::string> ReadTexts(const Json& object, std::string_view key)
{
    std::vector<std::string> values;
    if (const Json::Array* array = object[key].AsArray()) {
        for (const Json& item : *array)
            values.push_back(item.AsText() ? *item.AsText() : std::string());
    }
    return values;
}

template <class T>
Json Array(const std::vector<T>& values)
{
    Json::Array array;
    for (const T& value : values)
        array.emplace_back(value);
    return Json(std::move(array));
}

// Zero means not set, so a type cannot keep a 0 of its own where the default has another number.
void Fill(int& value, int fallback)
{
    if (value == 0)
        value = fallback;
}

void Fill(std::string& value, const std::string& fallback)
{
    if (value.empty())
        value = fallback;
}

// A list is replaced as a whole or not at all; a shorter list is not topped up from the default.
template <class T>
void Fill(std::vector<T>& value, const std::vector<T>& fallback)
{
    if (value.empty())
        value = fallback;
}

} // namespace

// "Item:Bees, Value:2, Rate:15" loses its spaces, splits at the commas and then at the first
// colon, and gives id 4, value 2 and rate 15. A piece without a colon is ignored, and of a
// repeated key the last one counts.
RewardChance RewardChance::FromSeriString(const std::string& text)
{
    std::map<std::string, std::string> pairs;
    for (const std::string& pair : Split(WithoutSpaces(text), ',')) {
        const std::size_t colon = pair.find(':');
        if (colon == std::string::npos)
            continue;
        pairs[pair.substr(0, colon)] = pair.substr(colon + 1);
    }
    // Checked before the lookups below, because operator[] on a map would add an empty text for a
    // missing key and hide which one it was.
    for (const char* key : {ItemStr, ValueStr, RateStr}) {
        if (!pairs.contains(key))
            throw std::invalid_argument("The prize \"" + text + "\" has no " + key);
    }
    return {.Id = NameToId(pairs[ItemStr]),
            .Value = Decimal(pairs[ValueStr], "Value"),
            .Rate = Decimal(pairs[RateStr], "Rate")};
}

// The result can be read by FromSeriString, except that an id outside 0 to 5 is written as Coins
// and comes back as 3.
std::string RewardChance::ToSeriString() const
{
    return std::string("Item:") + IdToName() + ", Value:" + std::to_string(Value) + ", Rate:" + std::to_string(Rate);
}

std::string RewardChance::IdToName() const
{
    return Id >= 0 && Id < int(std::size(Names)) ? Names[Id] : Coins;
}

int RewardChance::NameToId(const std::string& name)
{
    for (int id = 0; id < int(std::size(Names)); ++id) {
        if (name == Names[id])
            return id;
    }
    return 3;
}

// Both lists are cleared first, so a second call does not double them. Slots keep the order of
// their texts, which the index used by the tutorial spin relies on.
void WEEventType::ApplySerializeDataToData()
{
    SpinCost.clear();
    for (const std::string& piece : Split(WithoutSpaces(SpinCostString), ',')) {
        // Empty pieces are skipped, so an empty text gives no costs and a comma at the end does no
        // harm.
        if (!piece.empty())
            SpinCost.push_back(Decimal(piece, "A spin cost"));
    }
    RewardChanceData.clear();
    for (const std::string& text : RewardChanceDataStrings)
        RewardChanceData.push_back(RewardChance::FromSeriString(text));
}

void WEEventType::applySerializeDataFromDefaultConfig(const WEEventType& defaultConfig)
{
    // Pointers to members let one loop serve many fields. Each braced list must hold a single
    // member type, which is why numbers and texts have separate loops and the lists are filled one
    // by one. A new field that should take a default must be added here.
    for (auto field : {&WEEventType::MaxResetTimes, &WEEventType::NumberMolePerLevel, &WEEventType::NumTokenNormal,
                       &WEEventType::MaxWatchForTokenTimes, &WEEventType::NumTokenGold, &WEEventType::NumCoutdownNormal,
                       &WEEventType::NumSwipeToSpawnNewMole, &WEEventType::NumSwipeToSpawnNewMoleGold,
                       &WEEventType::NumCoutdownGold, &WEEventType::NumberTokenPerWatchAds})
        Fill(this->*field, defaultConfig.*field);
    for (auto field : {&WEEventType::ProgressDesc, &WEEventType::EventName, &WEEventType::TutTitle01,
                       &WEEventType::TutDes01, &WEEventType::TutTitle02, &WEEventType::TutDes02,
                       &WEEventType::TutTitle03, &WEEventType::TutDes03, &WEEventType::SpinCostString})
        Fill(this->*field, defaultConfig.*field);
    Fill(GiftAmount, defaultConfig.GiftAmount);
    Fill(BlockRequired, defaultConfig.BlockRequired);
    Fill(RewardChanceDataStrings, defaultConfig.RewardChanceDataStrings);
}

// The keys must stay the same as in writeOwn, or a written type would not read back in full.
void WEEventType::readOwn(const Json& object)
{
    MaxResetTimes = ReadInt(object, "MaxResetTimes");
    ProgressDesc = ReadText(object, "ProgressDesc");
    GiftAmount = ReadInts(object, "GiftAmount");
    BlockRequired = ReadInts(object, "BlockRequired");
    EventName = ReadText(object, "EventName");
    TutTitle01 = ReadText(object, "TutTitle01");
    TutDes01 = ReadText(object, "TutDes01");
    TutTitle02 = ReadText(object, "TutTitle02");
    TutDes02 = ReadText(object, "TutDes02");
    TutTitle03 = ReadText(object, "TutTitle03");
    TutDes03 = ReadText(object, "TutDes03");
    NumberMolePerLevel = ReadInt(object, "NumberMolePerLevel");
    NumTokenNormal = ReadInt(object, "NumTokenNormal");
    MaxWatchForTokenTimes = ReadInt(object, "MaxWatchForTokenTimes");
    NumTokenGold = ReadInt(object, "NumTokenGold");
    NumCoutdownNormal = ReadInt(object, "NumCoutdownNormal");
    NumSwipeToSpawnNewMole = ReadInt(object, "NumSwipeToSpawnNewMole");
    NumSwipeToSpawnNewMoleGold = ReadInt(object, "NumSwipeToSpawnNewMoleGold");
    NumCoutdownGold = ReadInt(object, "NumCoutdownGold");
    SpinCostString = ReadText(object, "SpinCostString");
    NumberTokenPerWatchAds = ReadInt(object, "NumberTokenPerWatchAds");
    RewardChanceDataStrings = ReadTexts(object, "RewardChanceDataStrings");
}

// SpinCost and RewardChanceData are left out because they can be parsed again from SpinCostString
// and RewardChanceDataStrings. The fields are appended to what the object already holds.
void WEEventType::writeOwn(Json::Object& object) const
{
    const std::pair<const char*, Json> fields[] = {
        {"MaxResetTimes", MaxResetTimes},
        {"ProgressDesc", ProgressDesc},
        {"GiftAmount", Array(GiftAmount)},
        {"BlockRequired", Array(BlockRequired)},
        {"EventName", EventName},
        {"TutTitle01", TutTitle01},
        {"TutDes01", TutDes01},
        {"TutTitle02", TutTitle02},
        {"TutDes02", TutDes02},
        {"TutTitle03", TutTitle03},
        {"TutDes03", TutDes03},
        {"NumberMolePerLevel", NumberMolePerLevel},
        {"NumTokenNormal", NumTokenNormal},
        {"MaxWatchForTokenTimes", MaxWatchForTokenTimes},
        {"NumTokenGold", NumTokenGold},
        {"NumCoutdownNormal", NumCoutdownNormal},
        {"NumSwipeToSpawnNewMole", NumSwipeToSpawnNewMole},
        {"NumSwipeToSpawnNewMoleGold", NumSwipeToSpawnNewMoleGold},
        {"NumCoutdownGold", NumCoutdownGold},
        {"SpinCostString", SpinCostString},
        {"NumberTokenPerWatchAds", NumberTokenPerWatchAds},
        {"RewardChanceDataStrings", Array(RewardChanceDataStrings)},
    };
    for (const auto& [key, value] : fields)
        object.emplace_back(key, value);
}

// The block kind loses its collected count on a restart, unlike the mole kind, whose reset keeps
// the tokens.
void WEPlayingData::ApplyWatchedResetBlockEvent()
{
    Collected = 0;
    Milestone = 0;
    ++ResetTimes;
}

// The helper is not stored, so it may be empty or belong to another occurrence. It is rebuilt when
// the id or the event copy differs; otherwise what it has already worked out is kept.
WEPlayingData::Kept& WEPlayingData::Synced()
{
    Kept& held = kept.Value;
    if (held.DataId != DataId || !(held.PlayingEvent == PlayingEvent))
        held = Kept{.DataId = DataId, .PlayingEvent = PlayingEvent};
    return held;
}

void WEPlayingData::Init(const WEEvent& eventConfig)
{
    Kept& held = kept.Value;
    // Cleared first so that nothing of an earlier occurrence remains. Only the id and the event
    // copy are taken back; counters such as Collected are not reset here.
    held = Kept{};
    held.Init(eventConfig);
    DataId = held.DataId;
    PlayingEvent = held.PlayingEvent;
}

bool WEPlayingData::IsContainsData()
{
    return Synced().IsContainsData();
}

std::shared_ptr<WEEvent> WEPlayingData::GetEvent(const WETimeline& timelineConfig)
{
    Kept& held = Synced();
    std::shared_ptr<WEEvent> event = held.GetEvent(timelineConfig);
    // Copied back in case the lookup changed the helper's copy; a difference would make the next
    // Synced discard the helper.
    PlayingEvent = held.PlayingEvent;
    return event;
}

bool WEData::IsDynamicBlockRewardReceive() const
{
    return std::ranges::find(BlockDynamics, "rewardreceive") != BlockDynamics.end();
}

} // namespace quorvel
