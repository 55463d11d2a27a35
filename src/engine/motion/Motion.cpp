/*
 * Turns elapsed time into rounds and eased progress. Advance moves a free tween by the frame's
 * delta, while a sequence seeks its children itself. Seek waits out the delay, steps through the
 * rounds gone by, shows the current one and finishes at the end; Kill with completion takes the
 * same path.
 */
#include "engine/motion/Motion.h"

#include "engine/core/Faults.h"

#include <limits>
#include <stdexcept>

namespace quorvel {

Motion::Motion(const Lifetime& target, float seconds, Ease ease)
    : Curve(ease), seconds(std::max(0.f, seconds)), target(target)
{}

bool Motion::IsLive() const
{
    return !stopped && target && (Id || Id.IsNull()) && (!sequence || sequence->IsLive());
}

double Motion::TotalSeconds() const
{
    return Loops == Tween::Forever ? std::numeric_limits<double>::infinity() : Delay + seconds * Loops;
}

double Motion::SecondsUntilDue() const
{
    if (sequence || !IsLive())
        return std::numeric_limits<double>::infinity();
    return begun ? 0 : std::max(0., Delay - position);
}

void Motion::PutInto(const Motion& parent)
{
    if (begun || sequence || Loops == Tween::Forever)
        throw std::logic_error("A sequence cannot take a tween that has begun, is endless or is in another one");
    sequence = &parent;
}

void Motion::Advance(float delta)
{
    if (!sequence)
        Seek(position + delta);
}

void Motion::Seek(double time)
{
    const double end = TotalSeconds();
    // Below 0 means that the sequence has not reached this tween: without a delay, -0.5 still
    // waits and 0 begins.
    const double before = std::exchange(position, std::clamp(time, -1., end));
    // A sequence seeks its finished children again and again; showing them anew would overwrite
    // what later tweens have set.
    const bool restsAtEnd = completed && before == end && position == end;
    const bool waits = position < Delay && (!begun || before < Delay);
    if (!IsLive() || restsAtEnd || waits)
        return;

    if (!std::exchange(begun, true))
        OnBegin();

    // With a delay of 1, 2 seconds a round and 3 loops, position 6 gives 2.5: round 2, half done.
    // A tween of no length is over once its delay is.
    const double rounds = seconds > 0 ? std::max(0., position - Delay) / seconds : position < Delay ? 0 : 1;
    const bool ends = position == end;
    const int lastRound = ends ? Loops - 1 : static_cast<int>(rounds);
    round = std::min(round, lastRound);
    while (round < lastRound && IsLive())
        NextRound();
    ShowRound(ends ? 1 : rounds - round);
    if (ends)
        Finish();
}

void Motion::Rearm()
{
    completed = false;
    OnRearm();
}

void Motion::Kill(Complete complete)
{
    if (complete == Complete::Yes && !completed) {
        // Asked for again by a callback on the way, which will get there anyway.
        if (std::exchange(completing, true))
            return;
        // An endless tween has no end to seek to, so it gets one: this round's, or for a yoyo on
        // its way out the next round's, which leaves it back at its start.
        if (Loops == Tween::Forever)
            Loops = round + (Looping == LoopType::Yoyo && !RunsBack() ? 2 : 1);
        Seek(TotalSeconds());
    }
    Stop();
}

void Motion::ShowRound(double fraction)
{
    if (!IsLive())
        return;
    try {
        Show(Evaluate(Curve, static_cast<float>(RunsBack() ? 1 - fraction : fraction)));
    } catch (...) {
        // It would throw again in every frame.
        Faults::ReportCurrent();
        Stop();
    }
}

void Motion::NextRound()
{
    ShowRound(1);
    ++round;
    // A round that runs back goes on from where the last one ended, so it needs no rewinding.
    if (!RunsBack())
        OnRearm();
}

void Motion::Finish()
{
    if (!IsLive() || std::exchange(completed, true))
        return;
    if (!sequence)
        Stop();
    // A copy, as the callback may replace itself.
    Faults::Contain([action = OnComplete] { Run(action); });
}

void Motion::Stop()
{
    if (!std::exchange(stopped, true) && begun)
        OnStop();
}

} // namespace quorvel
