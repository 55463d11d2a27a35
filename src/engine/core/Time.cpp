/*
 * Answers the Time functions from one ClockState per run. Clock::Start replaces that state, and
 * each Clock::BeginFrame then moves it on, so the frame values hold still in between. Dates come
 * from the system clock or, on a virtual clock, from its start plus the seconds counted so far.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/PerRun.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace quorvel {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TicksPerSecond>>;

/// Unlike the standard's steady clock, this one goes on while the machine sleeps.
double SecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct ClockState {
    /// Set on a virtual clock alone.
    std::optional<DateTime> virtualStart;
    double virtualSeconds = 0;
    double startedAt = SecondsSinceBoot();

    float delta = 0;
    float realDelta = 0;
    double elapsed = 0;
    std::int64_t frameCount = 0;
    float scale = 1;
    int targetFrameRate = 60;
};

ClockState& State()
{
    return PerRun<ClockState>();
}

/// How far local time is ahead of UTC at that moment.
TimeSpan OffsetAt(DateTime utc)
{
    if (State().virtualStart)
        return {};
    const auto seconds = static_cast<std::time_t>((utc - DateTime::UnixEpoch()).TotalSeconds());
    std::tm local{};
    // tm_gmtoff counts seconds east of UTC: two hours ahead gives 7200, turned into ticks here. A
    // moment that localtime_r cannot convert gets no offset.
    return {localtime_r(&seconds, &local) ? local.tm_gmtoff * TimeSpan::TicksPerSecond : 0};
}

/// Stops at the ends of the calendar, which stand for "never" and "for ever".
DateTime Shifted(DateTime moment, std::int64_t ticks, DateTimeKind kind)
{
    return DateTime::FromTicks(std::clamp<std::int64_t>(moment.Ticks() + ticks, 0, DateTime::MaxValue().Ticks()), kind);
}

} // namespace

void Clock::Start(std::optional<DateTime> virtualNow)
{
    // Whatever is not named here goes back to its initial value, scale and frame rate included,
    // and startedAt is read afresh.
    State() = {.virtualStart = virtualNow};
}

void Clock::BeginFrame(float realSeconds, bool isAfterRest)
{
    ClockState& clock = State();
    clock.realDelta = realSeconds;
    // The cap comes before the scale, so at scale 2 a stall moves the game by twice the cap at
    // most. After a rest the whole wait counts.
    clock.delta = (isAfterRest ? realSeconds : std::min(realSeconds, Clock::LongestFrameSeconds)) * clock.scale;
    clock.elapsed += clock.delta;
    clock.virtualSeconds += realSeconds;
    ++clock.frameCount;
}

void Clock::Skip(TimeSpan span)
{
    // Dates and RealElapsed jump on a virtual clock, while Elapsed and the frame values stay. On
    // the real clock nothing reads virtualSeconds.
    State().virtualSeconds += span.TotalSeconds();
}

float Time::Delta()
{
    return State().delta;
}

float Time::RealDelta()
{
    return State().realDelta;
}

double Time::Elapsed()
{
    return State().elapsed;
}

double Time::RealElapsed()
{
    const ClockState& clock = State();
    return clock.virtualStart ? clock.virtualSeconds : SecondsSinceBoot() - clock.startedAt;
}

std::int64_t Time::FrameCount()
{
    return State().frameCount;
}

float Time::Scale()
{
    return State().scale;
}

void Time::SetScale(float scale)
{
    State().scale = std::max(scale, 0.f);
}

DateTime Time::Now()
{
    return ToLocal(UtcNow());
}

DateTime Time::UtcNow()
{
    if (const auto& start = State().virtualStart)
        return Shifted(*start, TimeSpan::FromSeconds(RealElapsed()).Ticks, DateTimeKind::Utc);
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return Shifted(DateTime::UnixEpoch(), sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime Time::Today()
{
    return Now().Date();
}

DateTime Time::ToLocal(DateTime moment)
{
    return moment.Kind() == DateTimeKind::Local ? moment : Shifted(moment, OffsetAt(moment).Ticks, DateTimeKind::Local);
}

DateTime Time::ToUtc(DateTime moment)
{
    if (moment.Kind() == DateTimeKind::Utc)
        return moment;
    // The offset goes by the very moment that is sought, so a first guess picks the side of a summer-time change.
    const DateTime guess = Shifted(moment, -OffsetAt(moment).Ticks, DateTimeKind::Utc);
    // Say summer time (+2 after +1) starts at 01:00 UTC. Local 01:30 that day, first read as UTC,
    // gets +2 and so a guess of 23:30 the day before; the offset there is +1, which gives 00:30
    // UTC.
    return Shifted(moment, -OffsetAt(guess).Ticks, DateTimeKind::Utc);
}

int Time::TargetFrameRate()
{
    return State().targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond)
{
    State().targetFrameRate = std::max(framesPerSecond, 1);
}

} // namespace quorvel
