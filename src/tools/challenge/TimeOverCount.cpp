/*
 * Runs the count as a small state machine: Start reads the texts and sets Waiting or Idle, and
 * Update, called once a frame, goes from Waiting to Increasing and back to Idle. The totals are
 * fixed when the wait ends, so rounding in the steps cannot change the result.
 */
#include "tools/challenge/TimeOverCount.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace quorvel {

namespace {

// The number has to fill the whole text: "-5" is read, while "12a", " 12", "+5", an empty text and
// a value beyond int give nothing.
std::optional<int> ReadInt(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? std::optional(value)
                                                                                     : std::nullopt;
}

} // namespace

bool TimeOverCount::Start(const std::vector<std::string>& data)
{
    currentScore = 0;
    scoreToIncrease = 0;
    currentState = State::Idle;
    if (data.size() < 2)
        return false;
    if (data.size() != 3)
        return true;
    const auto score = ReadInt(data[0]), week = ReadInt(data[1]), remaining = ReadInt(data[2]);
    if (!score || !week || !remaining)
        return true;
    currentScore = *score;
    currentWeekScore = *week;
    scoreToIncrease = *remaining;
    timeCounter = 0;
    currentState = State::Waiting;
    return true;
}

void TimeOverCount::Update(float frameSeconds)
{
    switch (currentState) {
    case State::Waiting:
        timeCounter += frameSeconds;
        if (timeCounter < waitTimeInSec)
            return;
        // The overshoot of the wait shortens the counting time. With 90 left and no overshoot, 90
        // / 1 / 60 is 1.5, which rounds to a step of 2.
        timeCounter -= waitTimeInSec;
        // At least one a frame: under half a point a frame, the count would never end.
        increasePointPerFrame =
            std::max(1, static_cast<int>(std::nearbyint(scoreToIncrease / (increaseTimeInSec - timeCounter) / 60)));
        finalScore = currentScore + scoreToIncrease;
        finalWeekScore = currentWeekScore + scoreToIncrease;
        currentState = State::Increasing;
        return;
    case State::Increasing:
        currentScore += increasePointPerFrame;
        currentWeekScore += increasePointPerFrame;
        scoreToIncrease -= increasePointPerFrame;
        // Strictly below zero: 90 in steps of 2 reaches 0 after 45 frames, and the 46th takes it
        // to -2 and puts the exact totals back.
        if (scoreToIncrease < 0) {
            scoreToIncrease = 0;
            currentScore = finalScore;
            currentWeekScore = finalWeekScore;
            currentState = State::Idle;
        }
        return;
    case State::Idle: return;
    }
}

// Minutes do not roll over into hours: 65 gives "1:05" and 3600 gives "60:00".
std::string TimeOverCount::RemainingTime(int seconds)
{
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

} // namespace quorvel
