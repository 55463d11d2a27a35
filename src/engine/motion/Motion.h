#pragma once

#include "engine/motion/Tween.h"

namespace quorvel {

/// What a Tween is a handle to. It turns a time into a progress; its subclasses turn that into something to see.
///
/// Any call into game code may kill it, complete it or destroy its target, so it asks IsLive after each one. It is
/// only freed between such calls, by UpdateTweens.
class Motion {
public:
    Motion(const Lifetime& target, float seconds, Ease ease);
    virtual ~Motion() = default;

    float Delay = 0;
    Ease Curve;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    Ref<const Lifetime> Id;
    Action OnComplete;

    /// Not stopped, and neither its target, its id nor its sequence is gone.
    bool IsLive() const;
    /// Inside a sequence it stays live past its end, in case the sequence comes back to it.
    bool HasCompleted() const { return completed; }
    const Lifetime& Target() const { return *target; }
    bool BelongsTo(const Lifetime& lifetime) const { return target.Get() == &lifetime || Id.Get() == &lifetime; }
    /// With its delay and all its loops.
    double TotalSeconds() const;
    /// Game seconds until it next changes what it moves: 0 once it has begun, the rest of its delay before. A tween in
    /// a sequence is its sequence's to answer for, so it never comes due on its own.
    double SecondsUntilDue() const;

    /// From now on that sequence moves it.
    void PutInto(const Motion& parent);

    void Advance(float delta);
    /// Forward or back.
    void Seek(double time);
    /// Lets its callbacks run again.
    void Rearm();
    void Kill(Complete complete);

protected:
    virtual void OnBegin() {}
    /// From 0 to 1, eased, so it may overshoot.
    virtual void Show(float progress) = 0;
    virtual void OnRearm() {}
    virtual void OnStop() {}

    double seconds;

private:
    bool RunsBack() const { return Looping == LoopType::Yoyo && round % 2 == 1; }
    void ShowRound(double fraction);
    void NextRound();
    void Finish();
    void Stop();

    Ref<const Lifetime> target;
    const Motion* sequence = nullptr;
    double position = 0;
    int round = 0;
    bool begun = false;
    bool completed = false;
    bool completing = false;
    bool stopped = false;
};

/// Hands it to the engine, which moves it from the next tween update on.
std::weak_ptr<Motion> StartMotion(std::shared_ptr<Motion> motion);

} // namespace quorvel
