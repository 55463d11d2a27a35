#include "tools/sound/Mastering.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace quorvel {
namespace {

// In decibels of full scale. Songs stay well under the effects, and there is headroom for several at once.
constexpr float SongLoudness = -31;
constexpr float EffectLoudness = -19;
constexpr float HighestPeak = -4;
/// Under an effect's own peak.
constexpr float Inaudible = -48;

constexpr std::size_t SamplesPerSecond = std::size_t{2} * SampleRate;

float FromDecibels(float decibels)
{
    return std::pow(10.f, decibels / 20);
}

float Peak(const Recording& recording)
{
    const auto [lowest, highest] = std::ranges::minmax(recording);
    return std::max(-lowest, highest);
}

float RootMeanSquare(std::span<const float> samples)
{
    return float(std::sqrt(std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0) / samples.size()));
}

/// The ear judges a short sound by its loudest tenth of a second.
float LoudestMoment(std::span<const float> samples)
{
    const std::size_t window = std::min(SamplesPerSecond / 10, samples.size());
    float loudest = 0;
    for (std::size_t start = 0; start + window <= samples.size(); start += window / 8 + 1)
        loudest = std::max(loudest, RootMeanSquare(samples.subspan(start, window)));
    return loudest;
}

void FadeOut(Recording& recording, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        recording[recording.size() - 1 - i] *= float(i - i % 2) / float(length);
}

/// What still rings at the end is laid over the start, just as it would sound if the song were played on.
void FoldIntoLoop(Recording& recording, float seconds)
{
    FadeOut(recording, SamplesPerSecond);
    const std::size_t length = 2 * std::size_t(seconds * SampleRate);
    for (std::size_t i = length; i < recording.size(); ++i)
        recording[i % length] += recording[i];
    recording.resize(length);
}

void Trim(Recording& recording)
{
    const float floor = Peak(recording) * FromDecibels(Inaudible);
    const auto last = std::find_if(recording.rbegin(), recording.rend(), [&](float s) { return std::abs(s) >= floor; });
    recording.resize((recording.rend() - last + 1) / 2 * 2);
    FadeOut(recording, recording.size() / 3);
}

} // namespace

std::vector<SoundFrame> Master(Recording recording, const Score& score)
{
    if (Peak(recording) < FromDecibels(-80))
        throw std::runtime_error(fmt::format("'{}' is silent: are its notes in the instrument's range?", score.name));
    if (score.isSong)
        FoldIntoLoop(recording, score.seconds);
    else
        Trim(recording);

    const float wanted = FromDecibels((score.isSong ? SongLoudness : EffectLoudness) + score.level);
    const float loudness = score.isSong ? RootMeanSquare(recording) : LoudestMoment(recording);
    const float gain = std::min(wanted / loudness, FromDecibels(HighestPeak) / Peak(recording));

    const auto toSample = [&](float value) { return std::int16_t(std::lrint(value * gain * SoundFrame::FullScale)); };
    std::vector<SoundFrame> frames(recording.size() / 2);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = {toSample(recording[2 * i]), toSample(recording[2 * i + 1])};
    return frames;
}

} // namespace quorvel
