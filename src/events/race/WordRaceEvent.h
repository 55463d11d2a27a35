#pragma once

#include "ui/rewards/Reward.h"
#include "utils/timeline/TimelineConfig.h"

#include <string>
#include <vector>

namespace quorvel {

/// One kind of word race, from the title data "se_race_config".
class WordRaceEventType : public CustomUtils::TimelineConfigV2::EventType<WordRaceEventType> {
public:
    /// Carried and defaulted, not used by the race.
    std::vector<int> Rank;
    /// Won levels to reach the goal.
    int LevelGoal = 0;
    std::string Title;
    /// Entry i is the prize of rank i + 1, built from `RewardStrings`.
    std::vector<std::vector<Reward>> Reward;
    /// One text per rank, such as "Coins:400, Hints:3".
    std::vector<std::string> RewardStrings;

    /// Throws std::invalid_argument for a piece with no count, which drops the whole text being read.
    void ApplySerializeDataToData() override;

    /// The sample prizes of five ranks, for authoring a text.
    void TempDeserilize();
    void TempDeserilize2();

protected:
    void applySerializeDataFromDefaultConfig(const WordRaceEventType& defaultConfig) override;
    void readOwn(const Json& object) override;
    void writeOwn(Json::Object& object) const override;
};

class WordRaceEvent : public CustomUtils::TimelineConfigV2::EventConfig<WordRaceEventType> {};

using WordRaceTimeline = CustomUtils::TimelineConfigV2::TimelineConfig<WordRaceEvent, WordRaceEventType>;

/// The pictures of an event type, in the order they are downloaded.
enum class WordRaceAsset {
    loop_rail,
    finish_flag_9_slice,
    train_me,
    train_other,
    racing_board,
    racing_board_inner,
    racing_board_bottom,
    racing_icon,
    tutorial_1,
    tutorial_2,
    tutorial_3,
    banner_finish_gift,
    banner_finish_no_gift,
};
inline constexpr int WordRaceAssetCount = 13;
std::string_view WordRaceAssetName(WordRaceAsset asset);
/// The file's name, for the picture downloads.
inline std::string_view AssetName(WordRaceAsset asset)
{
    return WordRaceAssetName(asset);
}

/// Reward texts: pieces split at ",", spaces removed, empty pieces dropped.
Result<std::vector<Reward>> ParseRewardString(std::string_view text);
std::string WriteRewardString(const std::vector<Reward>& rewards);

namespace WordRaceSettingTracking {

/// The event type's id, "_" and the start day as yyyyMMdd.
std::string se_race(const WordRaceEvent& event);
/// The id of the event's n-th race.
std::string se_race_n(const WordRaceEvent& event, int n);

} // namespace WordRaceSettingTracking

} // namespace quorvel
