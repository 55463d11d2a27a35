#pragma once

#include <string>
#include <vector>

namespace quorvel {

/// The count of the time-over popup: after a wait, the remaining seconds move into the score and the week's score, a
/// step each frame, so that they are counted in about a second.
class TimeOverCount {
public:
    enum class State { Waiting, Increasing, Idle };

    static constexpr float waitTimeInSec = 2.0f;
    static constexpr float increaseTimeInSec = 1.0f;

    int currentScore = 0;
    int currentWeekScore = 0;
    /// The remaining seconds still to count.
    int scoreToIncrease = 0;
    int increasePointPerFrame = 0;
    int finalScore = 0;
    int finalWeekScore = 0;
    float timeCounter = 0;
    State currentState = State::Idle;

    /// From [score, week score, remaining seconds]: counts only when all three read as integers; else it shows the
    /// first two as they are and is idle. False when there are fewer than two texts.
    bool Start(const std::vector<std::string>& data);
    /// One frame.
    void Update(float frameSeconds);

    /// "m:ss".
    static std::string RemainingTime(int seconds);
};

} // namespace quorvel
