/*
 * Moves a word race event type between its JSON fields, its reward texts and the prize table built
 * from them, and supplies picture names and tracking ids. Reading fills `RewardStrings` but not
 * `Reward`, so the table matches the texts only after the separate apply step has run. Defaults
 * are filled in at the level of the texts, so they reach the prizes only when they are merged
 * before that step. A piece that does not read travels upwards as a `Result` error until the apply
 * step turns it into an exception.
 */
#include "events/race/WordRaceEvent.h"

#include "engine/core/Log.h"
#include "events/schedule/EventTypeFields.h"
#include "utils/logging/LogStrings.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace quorvel {

using CustomUtils::TimelineConfigV2::ReadInt;
using CustomUtils::TimelineConfigV2::ReadText;

// Collects characters until a comma, then converts the piece. The first piece that fails ends the
// parse, and the rewards read before it are not returned. An empty text gives an empty list rather
// than an error, which is how a rank without a prize is expressed.
Result<std::vector<Reward>> ParseRewardString(std::string_view text)
{
    std::vector<Reward> rewards;
    std::string piece;
    const auto take = [&]() -> Status {
        if (piece.empty())
            return {};
        // The exchange empties `piece` in the same step, so the next piece starts from nothing.
        Result<Reward> reward = Reward::FromSeriString(std::exchange(piece, {}));
        if (!reward)
            return Error{reward.Message()};
        rewards.push_back(*reward);
        return {};
    };
    for (const char c : text) {
        if (c == ',') {
            if (Status taken = take(); !taken)
                return Error{taken.Message()};
        } else if (c != ' ') {
            piece += c;
        }
    }
    // The last piece has no comma after it, so it is taken here; after a trailing comma there is
    // nothing left to take.
    if (Status taken = take(); !taken)
        return Error{taken.Message()};
    return rewards;
}

std::string WriteRewardString(const std::vector<Reward>& rewards)
{
    std::string text;
    for (const Reward& reward : rewards) {
        if (!text.empty())
            text += ", ";
        text += reward.ToSeriString();
    }
    return text;
}

void WordRaceEventType::ApplySerializeDataToData()
{
    // Clearing first lets this run again without doubling the ranks. If a text throws, `Reward`
    // keeps just the ranks before it.
    Reward.clear();
    for (const std::string& text : RewardStrings) {
        Result<std::vector<quorvel::Reward>> rewards = ParseRewardString(text);
        if (!rewards)
            throw std::invalid_argument("The prize \"" + text + "\" of " + EventId +
                                        " does not read: " + rewards.Message());
        // An empty list is pushed too, because the index in `Reward` is the rank.
        Reward.push_back(*std::move(rewards));
    }
}

void WordRaceEventType::applySerializeDataFromDefaultConfig(const WordRaceEventType& defaultConfig)
{
    // Empty and 0 mean "not given" here, so a type cannot override a default with an explicit 0 or
    // an empty list.
    if (Rank.empty())
        Rank = defaultConfig.Rank;
    if (LevelGoal == 0)
        LevelGoal = defaultConfig.LevelGoal;
    if (Title.empty())
        Title = defaultConfig.Title;
    if (RewardStrings.empty())
        RewardStrings = defaultConfig.RewardStrings;
}

void WordRaceEventType::readOwn(const Json& object)
{
    Rank = ReadInts(object, "Rank");
    LevelGoal = ReadInt(object, "LevelGoal");
    Title = ReadText(object, "Title");
    RewardStrings = ReadTexts(object, "RewardStrings");
}

void WordRaceEventType::writeOwn(Json::Object& object) const
{
    object.emplace_back("Rank", WriteInts(Rank));
    object.emplace_back("LevelGoal", LevelGoal);
    object.emplace_back("Title", Title);
    object.emplace_back("RewardStrings", WriteTexts(RewardStrings));
}

void WordRaceEventType::TempDeserilize()
{
    using enum RewardType;
    // The two empty lists keep the table at five ranks; they become two empty texts in
    // `RewardStrings`.
    Reward = {
        {{BEE_TIME, 10}, {COIN, 400}, {HINT, 3}, {BULLEYES, 2}},
        {{BEE_TIME, 10}, {COIN, 300}, {HINT, 2}},
        {{BEE_TIME, 10}, {COIN, 150}},
        {},
        {},
    };
    TempDeserilize2();
}

void WordRaceEventType::TempDeserilize2()
{
    RewardStrings.clear();
    for (const auto& rewards : Reward)
        RewardStrings.push_back(WriteRewardString(rewards));
    Log::Info(LogStrings::WordRace(Write().Dump()));
}

std::string_view WordRaceAssetName(WordRaceAsset asset)
{
    static constexpr std::array<std::string_view, WordRaceAssetCount> names{"loop_rail",
                                                                            "finish_flag_9_slice",
                                                                            "train_me",
                                                                            "train_other",
                                                                            "racing_board",
                                                                            "racing_board_inner",
                                                                            "racing_board_bottom",
                                                                            "racing_icon",
                                                                            "tutorial_1",
                                                                            "tutorial_2",
                                                                            "tutorial_3",
                                                                            "banner_finish_gift",
                                                                            "banner_finish_no_gift"};
    // The enum value is the index, so the names must stay in the enum's order. `at` throws
    // std::out_of_range for a value outside the list.
    return names.at(std::size_t(asset));
}

namespace WordRaceSettingTracking {

std::string se_race(const WordRaceEvent& event)
{
    return event.GenerateIDTracking();
}

std::string se_race_n(const WordRaceEvent& event, int n)
{
    return fmt::format("{}_{}", se_race(event), n);
}

} // namespace WordRaceSettingTracking

} // namespace quorvel
