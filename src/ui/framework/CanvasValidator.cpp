/*
 * Keeps one mask of open screens per run and lets every validator react to it. Enabling or
 * disabling a validator changes its bit and raises OnMaskChange, and FollowMask then compares the
 * whole mask with the validator's own flag.
 */
#include "ui/framework/CanvasValidator.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/Event.h"
#include "engine/core/PerRun.h"

namespace quorvel {

namespace {

struct OpenScreens {
    unsigned mask = 0;
    Event<> OnMaskChange;
};

unsigned Bits(CanvasOpenMask flag)
{
    return static_cast<unsigned>(flag);
}

} // namespace

CanvasOpenMask CanvasValidator::CurrentMask()
{
    return CanvasOpenMask{PerRun<OpenScreens>().mask};
}

void CanvasValidator::OnCreated()
{
    // Subscribed on creation, not on enabling: with UseThisObject the object switches itself off
    // and must still hear the change that brings it back.
    PerRun<OpenScreens>().OnMaskChange.Add(*this, &CanvasValidator::FollowMask);
}

void CanvasValidator::OnEnabled()
{
    if (UseThisObject)
        return;
    auto& screens = PerRun<OpenScreens>();
    screens.mask |= Bits(ThisFlag);
    screens.OnMaskChange();
}

void CanvasValidator::OnDisabled()
{
    auto& screens = PerRun<OpenScreens>();
    // A flag is one bit and not a count, so a bit that is already cleared raises no second event.
    if (UseThisObject || (screens.mask & Bits(ThisFlag)) != Bits(ThisFlag))
        return;
    screens.mask &= ~Bits(ThisFlag);
    screens.OnMaskChange();
}

void CanvasValidator::FollowMask()
{
    // True while no bit above this flag is set, which needs a flag of a single bit. For LEVELCLEAR
    // (8) the limit is 16: a mask of 8 + 1 = 9 stays open, 64 + 8 = 72 does not.
    const bool isOpen = Bits(CurrentMask()) < 2 * Bits(ThisFlag);
    if (UseThisObject) {
        Object().SetActive(isOpen);
        return;
    }
    for (const auto& holder : AllCanvas) {
        // Hidden canvases too: one that was hidden while switched off would otherwise stay off.
        for (const auto& canvas : holder->GetAllInChildren<Canvas>())
            canvas->SetEnabled(isOpen);
    }
    for (const auto& object : AllObject) {
        if (object)
            object->SetActive(isOpen);
    }
}

} // namespace quorvel
