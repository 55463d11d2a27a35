/*
 * Builds and plays sequences. A Timeline is itself a tween, whose progress is a time along its
 * entries; it seeks each entry to that time less the entry's start. The handle's methods forward
 * to it while it runs and otherwise change nothing.
 */
#include "engine/motion/Motion.h"

#include <vector>

namespace quorvel {
namespace {

class Timeline final : public Motion {
public:
    explicit Timeline(const Lifetime& target) : Motion(target, 0, Ease::Linear) {}

    void Append(std::shared_ptr<Motion> motion)
    {
        lastStart = seconds;
        Join(std::move(motion));
    }

    void Join(std::shared_ptr<Motion> motion)
    {
        if (!motion)
            return;
        motion->PutInto(*this);
        // Measured once, so a delay or loop count has to be set before the tween is added.
        const double end = lastStart + motion->TotalSeconds();
        seconds = std::max(seconds, end);
        entries.push_back({lastStart, end, std::move(motion)});
    }

    void AppendInterval(float interval)
    {
        // The interval counts as the last thing appended: after 2 seconds of tweens and an
        // interval of 1, a joined tween starts at 2 and an appended one at 3.
        lastStart = seconds;
        seconds += std::max(0.f, interval);
    }

private:
    struct Entry {
        double start;
        double end;
        std::shared_ptr<Motion> motion;

        /// The end is named outright, since `end - start` may round to just short of it.
        void Seek(double time) const { motion->Seek(time >= end ? motion->TotalSeconds() : time - start); }
    };

    void Show(float progress) override
    {
        // Clamped, as a curve set on the sequence may overshoot.
        const double time = Clamp01(progress) * seconds;
        if (time < std::exchange(shown, time)) {
            // Last first, so that of two tweens on one value the earlier has the last word.
            for (std::size_t i = entries.size(); i-- > 0;)
                entries[i].Seek(time);
        } else {
            // By index: a callback may append.
            for (std::size_t i = 0; i < entries.size(); ++i)
                entries[i].Seek(time);
        }
    }

    void OnRearm() override
    {
        // Rewound while the children still count as completed, so that a callback at time 0 waits
        // for the new round and does not run during the rewind.
        Show(0);
        for (const Entry& entry : entries)
            entry.motion->Rearm();
    }

    void OnStop() override
    {
        // No completion is needed: if the sequence was completed, its last Show has already sought
        // them to their final places.
        for (const Entry& entry : entries)
            entry.motion->Kill(Complete::No);
    }

    std::vector<Entry> entries;
    double lastStart = 0;
    double shown = 0;
};

Timeline* AsTimeline(const std::shared_ptr<Motion>& motion)
{
    // Unchecked, so the motion has to be a Timeline, as the one from NewSequence is. Null stays
    // null.
    return static_cast<Timeline*>(motion.get());
}

} // namespace

Sequence Tweens::NewSequence(const Lifetime& target)
{
    return Sequence(StartMotion(std::make_shared<Timeline>(target)));
}

Sequence Sequence::Append(const Tween& tween) const
{
    if (Timeline* timeline = AsTimeline(Running()))
        timeline->Append(tween.Running());
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const
{
    if (Timeline* timeline = AsTimeline(Running()))
        timeline->Join(tween.Running());
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const
{
    if (Timeline* timeline = AsTimeline(Running()))
        timeline->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(Action action) const
{
    const auto timeline = Running();
    return timeline ? Append(Tweens::After(timeline->Target(), 0, std::move(action))) : *this;
}

} // namespace quorvel
